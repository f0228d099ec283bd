/*
 * Turns numbers into text and text into numbers by fixed rules, on top of to_chars and from_chars,
 * which ignore the locale. Parsing keeps one order: trim, read the sign, collect the digits into
 * strings, insist that the whole text was used, and only then compute the value. The templates
 * report a Status instead of throwing; the Parse functions turn it into an exception through
 * ThrowOn, the TryParse ones into false. Writing lets to_chars round in scientific form and then
 * lays the digits out again. No state is kept between calls.
 */
#include "Platform/Core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "Platform/Core/Errors.h"

namespace Platform::NumberText {

namespace {

// The white space that number parsing skips: tab, line feed, vertical tab,
// form feed, carriage return and space. Never the locale's idea of it.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Quoted(std::string_view text) {
    std::string s = "\"";
    s.append(text);
    s += '"';
    return s;
}

// Returns false when white space is present but not allowed.
bool Trim(std::string_view& text, const ParseOptions& options) {
    // A text of white space alone ends up empty here and is refused later for having no digits.
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsWhite(text[begin])) ++begin;
    while (end > begin && IsWhite(text[end - 1])) --end;
    if ((begin != 0 || end != text.size()) && !options.allowWhiteSpace) return false;
    text = text.substr(begin, end - begin);
    return true;
}

// A leading "+" or "-"; false when one stands but signs are not allowed.
bool ReadSign(std::string_view text, std::size_t& pos, bool& negative, const ParseOptions& options) {
    // Only one sign is taken, so the second one in "--5" stops the digit scan and the text is
    // refused.
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        if (!options.allowSign) return false;
        negative = text[pos] == '-';
        ++pos;
    }
    return true;
}

// Digits that "," may separate once the first digit is seen; appends the
// digits alone to `digits` and moves `pos` past them.
void ScanIntegerDigits(std::string_view text, std::size_t& pos, bool allowGroups, std::string& digits) {
    // Separators are dropped without a check of group width: "1,234" and "12,34" both leave 1234.
    // A comma before the first digit ends the scan, so ",5" is refused.
    while (pos < text.size()) {
        char c = text[pos];
        if (IsDigit(c)) {
            digits += c;
        } else if (c == ',' && allowGroups && !digits.empty()) {
            // a group separator only counts inside the integer part
        } else {
            break;
        }
        ++pos;
    }
}

// Overflow comes from ParseInteger alone; ParseReal answers a number out of range with infinity or
// zero and Ok.
enum class Status { Ok, Format, Overflow };

// Checks the form of the whole text before its range, so "99999999999x" is a Format error and not
// an Overflow. `out` is written only on Ok.
template <class Int>
Status ParseInteger(std::string_view text, Int& out, const ParseOptions& options) {
    using Unsigned = std::make_unsigned_t<Int>;
    if (!Trim(text, options)) return Status::Format;
    std::size_t pos = 0;
    bool negative = false;
    if (!ReadSign(text, pos, negative, options)) return Status::Format;
    std::string digits;
    ScanIntegerDigits(text, pos, options.allowGroupSeparators, digits);
    if (digits.empty() || pos != text.size()) return Status::Format;

    // The negative side reaches one further: for Int32 the limit is 2147483647, but 2147483648
    // after a minus.
    const Unsigned limit =
        negative ? Unsigned(Unsigned(std::numeric_limits<Int>::max()) + 1u) : Unsigned(std::numeric_limits<Int>::max());
    Unsigned magnitude = 0;
    for (char c : digits) {
        Unsigned d = Unsigned(c - '0');
        // Tested before multiplying, so that the magnitude never passes the limit or wraps. With
        // limit 2147483647 and magnitude 214748364, the digit 7 gives (2147483647 - 7) / 10 =
        // 214748364 and passes, while 8 gives 214748363 and overflows.
        if (magnitude > (limit - d) / 10u) return Status::Overflow;
        magnitude = Unsigned(magnitude * 10u + d);
    }
    // The magnitude of the lowest value does not fit in Int, so one less is converted, negated and
    // then lowered by one. Zero goes apart because magnitude - 1 would wrap.
    if (negative) {
        // -(limit) fits exactly; unsigned negation keeps it defined
        out = magnitude == 0 ? Int(0) : Int(-Int(magnitude - 1u) - 1);
    } else {
        out = Int(magnitude);
    }
    return Status::Ok;
}

// Exact words; only "-Infinity" carries a sign.
template <class Real>
bool ParseSpecialWord(std::string_view text, Real& out, const ParseOptions& options) {
    // Must run before ReadSign so that "-Infinity" arrives whole. "+Infinity" matches nothing here
    // and later fails for having no digits.
    if (!options.allowSpecialWords) return false;
    if (text == "NaN") {
        out = std::numeric_limits<Real>::quiet_NaN();
    } else if (text == "Infinity") {
        out = std::numeric_limits<Real>::infinity();
    } else if (text == "-Infinity" && options.allowSign) {
        out = -std::numeric_limits<Real>::infinity();
    } else {
        return false;
    }
    return true;
}

// Splits the text into integer, fraction and exponent digits, rebuilds them in a form from_chars
// can round correctly, and settles results out of range itself.
template <class Real>
Status ParseReal(std::string_view text, Real& out, const ParseOptions& options) {
    if (!Trim(text, options)) return Status::Format;
    if (ParseSpecialWord(text, out, options)) return Status::Ok;

    std::size_t pos = 0;
    bool negative = false;
    if (!ReadSign(text, pos, negative, options)) return Status::Format;
    std::string integer, fraction, exponent;
    ScanIntegerDigits(text, pos, options.allowGroupSeparators, integer);
    if (pos < text.size() && text[pos] == '.' && options.allowDecimalPoint) {
        ++pos;
        while (pos < text.size() && IsDigit(text[pos])) fraction += text[pos++];
    }
    // One side of the point may be empty, as in ".5" and "5.", but not both.
    if (integer.empty() && fraction.empty()) return Status::Format;
    bool exponentNegative = false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E') && options.allowExponent) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) exponentNegative = text[pos++] == '-';
        while (pos < text.size() && IsDigit(text[pos])) exponent += text[pos++];
        // An exponent letter needs at least one digit: "1e" and "1e+" are refused.
        if (exponent.empty()) return Status::Format;
    }
    if (pos != text.size()) return Status::Format;

    // from_chars reads the plain form without "+" and group separators.
    std::string plain;
    plain.reserve(integer.size() + fraction.size() + exponent.size() + 4);
    if (negative) plain += '-';
    plain += integer.empty() ? "0" : integer;
    if (!fraction.empty()) plain += '.' + fraction;
    if (!exponent.empty()) {
        plain += exponentNegative ? "e-" : "e";
        plain += exponent;
    }
    Real value{};
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small zero: decide by the decimal
        // exponent of the first significant digit.
        long long magnitude;
        // In "123e-400" the first significant digit stands at 10^2, and 2 - 400 is negative, so
        // the result is zero. "1e400" gives 0 + 400 and so infinity.
        std::size_t firstInt = integer.find_first_not_of('0');
        if (firstInt != std::string::npos) {
            magnitude = static_cast<long long>(integer.size() - firstInt) - 1;
        } else {
            // In "0.001" two zeros precede the 1, which gives -2 - 1 = -3.
            std::size_t firstFrac = fraction.find_first_not_of('0');
            magnitude = -static_cast<long long>(firstFrac == std::string::npos ? 0 : firstFrac) - 1;
        }
        long long e = 0;
        // The cap leaves e at 10^13 + 9 at most, so a long run of exponent digits cannot overflow
        // it.
        for (char c : exponent) {
            if (e > 1'000'000'000'000LL) break; // far beyond any digit count
            e = e * 10 + (c - '0');
        }
        magnitude += exponentNegative ? -e : e;
        value = magnitude >= 0 ? std::numeric_limits<Real>::infinity() : Real(0);
        // from_chars stores nothing on this error, so the sign has to be put back by hand; a tiny
        // negative number becomes -0.
        if (negative) value = -value;
    } else if (ec != std::errc() || end != plain.data() + plain.size()) {
        return Status::Format;
    }
    out = value;
    return Status::Ok;
}

// The parsers trim their own copy of the view, so the message quotes the text with its white
// space. A Format status leaves the switch for the last throw.
template <class T>
T ThrowOn(Status status, T value, std::string_view text, const char* kind) {
    switch (status) {
    case Status::Ok: return value;
    case Status::Overflow:
        throw OverflowError(std::string("Value was either too large or too small for ") + kind + ": " + Quoted(text));
    case Status::Format: break;
    }
    throw FormatError(std::string("Input string was not in a correct format for ") + kind + ": " + Quoted(text));
}

// The general format: the value rounded to `precision` significant digits
// (correctly, from its exact binary value), fixed notation for decimal
// exponents from -4 up to precision - 1, scientific otherwise, never a
// trailing zero.
template <class Real>
std::string FormatGeneral(Real value, int precision) {
    // These must go first: the loop below runs until it meets an "e", which only finite values are
    // sure to have.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    char buffer[64];
    // One digit stands before the point, hence precision - 1. Rounding happens here, so the
    // exponent read below is that of the rounded value: 999999999999999.9 at precision 15 becomes
    // 1.00000000000000e+15 and is written as 1E+15.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision - 1);
    std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer)); // [-]d.ddde[+-]dd

    std::string out;
    std::size_t pos = 0;
    if (sci[pos] == '-') {
        out += '-';
        ++pos;
    }
    std::string digits;
    while (sci[pos] != 'e') {
        if (sci[pos] != '.') digits += sci[pos];
        ++pos;
    }
    ++pos; // 'e'
    bool exponentNegative = sci[pos] == '-';
    ++pos; // sign
    int exponent = 0;
    // from_chars accepts no "+", which is why the sign was stepped over by hand.
    std::from_chars(sci.data() + pos, sci.data() + sci.size(), exponent);
    if (exponentNegative) exponent = -exponent;

    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    if (exponent > -5 && exponent < precision) {
        if (exponent >= 0) {
            // The number of digits before the point. 73.4 has the digits 734 and exponent 1, so
            // two go before the point; 50 has only the digit 5 left and gets one zero back.
            auto whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits;
                out.append(whole - digits.size(), '0');
            } else {
                out.append(digits, 0, whole);
                out += '.';
                out.append(digits, whole, std::string::npos);
            }
        } else {
            // 0.0001 has exponent -4, so three zeros follow the point before the digit 1.
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out.append(digits, 1, std::string::npos);
    }
    out += exponent < 0 ? "E-" : "E+";
    int magnitude = exponent < 0 ? -exponent : exponent;
    // The exponent is written with at least two digits.
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

} // namespace

std::string FormatFloat(float value) { return FormatGeneral(value, 7); }

std::string FormatDouble(double value) { return FormatGeneral(value, 15); }

std::string FormatInt(std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::int32_t ParseInt32(std::string_view text, const ParseOptions& options) {
    std::int32_t value = 0;
    Status status = ParseInteger(text, value, options);
    return ThrowOn(status, value, text, "Int32");
}

std::int64_t ParseInt64(std::string_view text, const ParseOptions& options) {
    std::int64_t value = 0;
    Status status = ParseInteger(text, value, options);
    return ThrowOn(status, value, text, "Int64");
}

float ParseFloat(std::string_view text, const ParseOptions& options) {
    float value = 0;
    Status status = ParseReal(text, value, options);
    return ThrowOn(status, value, text, "Single");
}

double ParseDouble(std::string_view text, const ParseOptions& options) {
    double value = 0;
    Status status = ParseReal(text, value, options);
    return ThrowOn(status, value, text, "Double");
}

// Like the other TryParse forms, parses into a local so that `out` keeps its old value on failure.
bool TryParseInt32(std::string_view text, std::int32_t& out, const ParseOptions& options) {
    std::int32_t value = 0;
    if (ParseInteger(text, value, options) != Status::Ok) return false;
    out = value;
    return true;
}

bool TryParseFloat(std::string_view text, float& out, const ParseOptions& options) {
    float value = 0;
    if (ParseReal(text, value, options) != Status::Ok) return false;
    out = value;
    return true;
}

bool TryParseDouble(std::string_view text, double& out, const ParseOptions& options) {
    double value = 0;
    if (ParseReal(text, value, options) != Status::Ok) return false;
    out = value;
    return true;
}

} // namespace Platform::NumberText
