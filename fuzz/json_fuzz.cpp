// Feeds arbitrary bytes to the JSON reader as UTF-16 text, writes every tree
// it returns back to text and reads its values through every conversion.
// Any failure other than the library's own errors and the platform's error
// kinds is a finding.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <filesystem>

#include "Platform/Core/Errors.h"
#include "Platform/Headless/Headless.h"
#include "Scripts/Other/LightWeightJsonParser/LWJPException.h"
#include "Scripts/Other/LightWeightJsonParser/LWJson.h"
#include "Scripts/Other/LightWeightJsonParser/LWJsonArray.h"
#include "Scripts/Other/LightWeightJsonParser/LWJsonObject.h"
#include "Scripts/Other/LightWeightJsonParser/LWJsonValue.h"

using namespace LightWeightJsonParser;

namespace {

std::size_t gSink = 0;

template <class Read>
void Try(Read read) {
    try {
        read();
    } catch (const Platform::Error&) {}
}

void Walk(const std::shared_ptr<LWJson>& node) {
    if (!node) {
        return;
    }
    if (node->IsValue()) {
        Try([&] { gSink += node->AsBoolean() ? 1 : 0; });
        Try([&] { gSink += static_cast<std::size_t>(node->AsInteger()); });
        Try([&] { gSink += node->AsDouble() > 0 ? 1 : 0; });
        gSink += LWJson::ConvertEscapeCharacters(node->AsString()).size();
        return;
    }
    if (node->IsObject()) {
        for (const auto& member : node->AsObject().ObjectData()) {
            Walk(member.second);
        }
    } else {
        for (const auto& element : node->AsArray().ArrayData()) {
            Walk(element);
        }
    }
}

} // namespace

// The engine starts as in every other program, on an empty Assets folder of
// its own.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path assets = std::filesystem::temp_directory_path() / "stickman-json-fuzz-assets";
    std::filesystem::create_directories(assets);
    Platform::Headless::Options options;
    options.assets = assets.string();
    Platform::Headless::Boot(options);
    return 0;
}

// The first byte chooses the library's settings; the bytes after it, taken
// in pairs with the low byte first, are the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::function<void(const std::u16string&)> defaultHandler = LWJson::OnItemParsed;
    if (size == 0) {
        return 0;
    }
    const std::uint8_t settings = data[0];
    LWJson::SetCurrentFailureMode(static_cast<FailureMode>(settings & 3));
    LWJson::SetCurrentStringMode((settings & 4) != 0 ? StringMode::Mode::SingleQuote : StringMode::Mode::DoubleQuote);
    LWJson::SetCheckEscapedCharacters((settings & 8) == 0);
    switch ((settings >> 4) & 3) {
    case 1: LWJson::OnItemParsed = [](const std::u16string& text) { gSink += text.size(); }; break;
    case 2: LWJson::OnItemParsed = nullptr; break;
    default: LWJson::OnItemParsed = defaultHandler; break;
    }

    std::u16string text;
    text.reserve(size / 2);
    for (std::size_t i = 1; i + 1 < size; i += 2) {
        text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    }

    try {
        const std::shared_ptr<LWJson> root = LWJson::Parse(text);
        gSink += root->ToString().size();
        Walk(root);
    } catch (const LWJPException&) {
    } catch (const Platform::Error&) {}
    return 0;
}
