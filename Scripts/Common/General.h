#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Core/Math.h"

namespace Quorvane {

// Process-wide helpers: the application name, content and save folders, a
// base64 codec, a repeating-key XOR text codec and a radial grid fill order.
class General {
public:
    General() = default;

    static const std::string& AppName();
    static void SetAppName(std::string name);
    // No name and no folder taken, as in a fresh process.
    static void ResetForTests();

    // The folder of the running executable with a trailing separator.
    // IOError when the platform cannot tell where the executable is.
    static std::string GetContentPath();
    // The persistent data folder while no content path has been taken.
    static std::string GetSavePath();
    // IOError naming the file when it cannot be read.
    static std::string ReadAllFileText(const std::string& fileName);

    // RFC 4648 alphabet with "=" padding.
    static std::string Base64Encoding(const std::vector<std::uint8_t>& bytes);
    // Characters outside the alphabet count as 0; characters behind the last
    // whole group of four are ignored. OutOfRangeError for 1 to 3 characters.
    static std::vector<std::uint8_t> Base64Decoding(const std::string& chars);

    // UTF-8 bytes of `text` XORed with the low byte of each key code unit in
    // turn, then base64. OutOfRangeError for an empty key.
    static std::string XOREncrypt(const std::string& text, const std::string& key);
    // The reverse; byte sequences that are not UTF-8 come back as U+FFFD.
    static std::string XORDecrypt(const std::string& text, const std::string& key);

    // The same code units in ascending order (a pair of surrogates may part).
    static std::u16string SortString(const std::u16string& text);

    // Grid cells of a width x height grid from the middle outwards, ring by
    // ring, each ring by descending x then descending y; rows below
    // `fillStartHeight` are left out. `center` is not used: the middle is
    // (width / 2, height / 2).
    static std::vector<Platform::Vector2Int> CreateArrayRadialFillList(int width, int height,
                                                                       Platform::Vector2Int center,
                                                                       int fillStartHeight);

private:
    static char SixBitToChar(std::uint8_t value);
    static std::uint8_t CharToSixBit(char c);
    static float GetEuclideanDistance(Platform::Vector2Int a, Platform::Vector2Int b);
    static std::vector<std::uint8_t> XorWithKey(std::vector<std::uint8_t> bytes, const std::string& key);

    static std::string PAppName;
    static std::string MyContentPath;
    static std::string MySavePath;
};

} // namespace Quorvane
