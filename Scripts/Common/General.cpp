/*
 * Holds process-wide folder and name values and offers stateless helpers for files, text coding
 * and grids. XOREncrypt runs a text through XorWithKey and then Base64Encoding; XORDecrypt takes
 * the same two steps in reverse order. The base64 functions work on groups of three bytes and four
 * characters, using SixBitToChar and CharToSixBit for single characters. CreateArrayRadialFillList
 * first rates the cells by their distance from the middle, then collects them by rating.
 */
#include "Scripts/Common/General.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "Platform/Core/Errors.h"
#include "Platform/Core/Utf.h"
#include "Platform/Services/Preferences.h"

namespace Quorvane {

std::string General::PAppName;
std::string General::MyContentPath;
std::string General::MySavePath;

const std::string& General::AppName() { return PAppName; }

void General::SetAppName(std::string name) { PAppName = std::move(name); }

void General::ResetForTests() {
    PAppName.clear();
    MyContentPath.clear();
    MySavePath.clear();
}

std::string General::GetContentPath() {
    // The path is looked up once and then kept. A failed lookup stores nothing, so the next call
    // tries again.
    if (MyContentPath.empty()) {
        std::error_code error;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) throw Platform::IOError("The location of the running executable is unknown: " + error.message());
        // parent_path() drops the separator, so it is put back: "/opt/game/run" gives
        // "/opt/game/". Callers can append a file name directly.
        MyContentPath = exe.parent_path().string() + static_cast<char>(std::filesystem::path::preferred_separator);
    }
    return MyContentPath;
}

std::string General::GetSavePath() {
    if (MyContentPath.empty()) return Platform::Preferences::DefaultPath().parent_path().string();
    return MySavePath;
}

std::string General::ReadAllFileText(const std::string& fileName) {
    // Binary mode hands over the bytes as they are, line ends included.
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw Platform::IOError(fileName + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw Platform::IOError(fileName + ": cannot be read");
    // An empty file gives an empty string: copying no characters sets the fail bit of `text`, not
    // of `in`.
    return text.str();
}

char General::SixBitToChar(std::uint8_t value) {
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // The mask lets callers pass a shifted group without clearing the higher bits, and keeps the
    // index within the 64 letters.
    return Alphabet[value & 0x3F];
}

std::uint8_t General::CharToSixBit(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<std::uint8_t>(c - 'A');
    if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 26);
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0' + 52);
    if (c == '+') return 62;
    if (c == '/') return 63;
    return 0; // "=" and anything outside the alphabet
}

std::string General::Base64Encoding(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return {};
    std::vector<std::uint8_t> padded(bytes);
    // Rounds up to whole groups of three with zero bytes: 1 byte becomes 3, 4 become 6, and 3 stay
    // 3. The loop can then read i + 1 and i + 2 without a check.
    padded.resize((bytes.size() + 2) / 3 * 3, 0);
    std::string out;
    out.reserve(padded.size() / 3 * 4);
    for (std::size_t i = 0; i < padded.size(); i += 3) {
        const std::uint32_t group = static_cast<std::uint32_t>(padded[i]) << 16 |
            static_cast<std::uint32_t>(padded[i + 1]) << 8 | padded[i + 2];
        // Takes the 24 bits six at a time from the top. The single byte 0x4D gives the values 19,
        // 16, 0 and 0, which is "TQAA".
        for (int shift = 18; shift >= 0; shift -= 6) out += SixBitToChar(static_cast<std::uint8_t>(group >> shift));
    }
    // Characters that came only from the zero filling become "=": one leftover byte turns "TQAA"
    // into "TQ==", two leftover bytes lose just the last character.
    const std::size_t rest = bytes.size() % 3;
    if (rest == 1) out.replace(out.size() - 2, 2, "==");
    if (rest == 2) out.back() = '=';
    return out;
}

std::vector<std::uint8_t> General::Base64Decoding(const std::string& chars) {
    if (chars.empty()) return {};
    if (chars.size() < 4)
        throw Platform::OutOfRangeError("Base64Decoding: a text of " + std::to_string(chars.size()) +
                                        " characters holds no whole group of four");
    // Needs at least two characters, which the length check above ensures.
    const std::size_t pads = static_cast<std::size_t>(std::count(chars.end() - 2, chars.end(), '='));
    const std::size_t groups = chars.size() / 4;
    std::vector<std::uint8_t> out;
    out.reserve(groups * 3);
    for (std::size_t g = 0; g < groups; ++g) {
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 4; ++i) group = group << 6 | CharToSixBit(chars[g * 4 + i]);
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        out.push_back(static_cast<std::uint8_t>(group >> 8));
        out.push_back(static_cast<std::uint8_t>(group));
    }
    // Cuts off the bytes that padding stood for: "TQ==" decodes to 0x4D, 0, 0 and is shortened by
    // 2 to the one byte 0x4D.
    out.resize(groups * 3 - pads);
    return out;
}

std::vector<std::uint8_t> General::XorWithKey(std::vector<std::uint8_t> bytes, const std::string& key) {
    const std::u16string units = Platform::Utf::ToUtf16(key);
    // Without this check the index below would be a remainder of division by zero.
    if (units.empty()) throw Platform::OutOfRangeError("The XOR key is empty");
    // The key repeats: with three units, byte 4 meets unit 1. XOR with the same key undoes itself,
    // so both directions share this function.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] ^= static_cast<std::uint8_t>(units[i % units.size()] & 0xFF);
    return bytes;
}

std::string General::XOREncrypt(const std::string& text, const std::string& key) {
    return Base64Encoding(XorWithKey(std::vector<std::uint8_t>(text.begin(), text.end()), key));
}

std::string General::XORDecrypt(const std::string& text, const std::string& key) {
    const std::vector<std::uint8_t> bytes = XorWithKey(Base64Decoding(text), key);
    // Lenient, so that a wrong key yields replacement characters rather than an error.
    return Platform::Utf::ToUtf8(
        Platform::Utf::ToUtf16Lenient({reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
}

std::u16string General::SortString(const std::u16string& text) {
    std::u16string sorted(text);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

float General::GetEuclideanDistance(Platform::Vector2Int a, Platform::Vector2Int b) {
    // Widened to double before subtracting, so that coordinates far apart cannot overflow int.
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

std::vector<Platform::Vector2Int> General::CreateArrayRadialFillList(int width, int height,
                                                                     [[maybe_unused]] Platform::Vector2Int center,
                                                                     int fillStartHeight) {
    // Checked before the sizes are converted to std::size_t, where a negative value would turn
    // into a huge one.
    if (width < 0 || height < 0)
        throw Platform::OverflowError("CreateArrayRadialFillList: a grid of " + std::to_string(width) + " x " +
                                      std::to_string(height) + " cells");
    const Platform::Vector2Int c(width / 2, height / 2);
    // The middle is rounded down, so no cell lies further from it than (0, 0), and the ratings
    // below never fall under 0.
    const float reach = GetEuclideanDistance({0, 0}, c);
    std::vector<int> value(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    auto at = [height](int x, int y) {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(height) + static_cast<std::size_t>(y);
    };
    // A higher rating means closer to the middle. In a 3 x 3 grid `reach` is about 1.41, so the
    // middle gets 1, and the edge cells (0.41) and corners (0) both get 0.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            value[at(x, y)] = static_cast<int>(std::floor(reach - GetEuclideanDistance({x, y}, c)));

    std::vector<Platform::Vector2Int> out;
    // A negative row would make at() point outside its column. With a width of 0 no cell is
    // visited, so nothing is thrown.
    if (width > 0 && height - 1 >= fillStartHeight && fillStartHeight < 0)
        throw Platform::OutOfRangeError("CreateArrayRadialFillList: fill start row " + std::to_string(fillStartHeight) +
                                        " lies below the grid");
    // Counting r down puts the middle first. In the 3 x 3 grid (1, 1) comes at r = 1, then (2, 2),
    // (2, 1), (2, 0), (1, 2) and so on at r = 0.
    for (int r = (std::max(width, height) + 1) / 2 + 1; r >= 0; --r)
        for (int x = width - 1; x >= 0; --x)
            for (int y = height - 1; y >= fillStartHeight; --y)
                if (value[at(x, y)] == r) out.push_back({x, y});
    return out;
}

} // namespace Quorvane
