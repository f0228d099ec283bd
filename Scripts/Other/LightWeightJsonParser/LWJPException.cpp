/*
 * Builds the library's error; each constructor ends in the last one, which stores the 16-bit text,
 * its UTF-8 form and the cause.
 */
#include "Scripts/Other/LightWeightJsonParser/LWJPException.h"

#include <utility>

#include "Scripts/Other/LightWeightJsonParser/JsonText.h"

namespace LightWeightJsonParser {

LWJPException::LWJPException()
    : LWJPException(u"Exception of type 'LightWeightJsonParser.LWJPException' was thrown.") {}

LWJPException::LWJPException(std::u16string message) : LWJPException(std::move(message), nullptr) {}

// The base is initialised first, so ToUtf8 reads the message before it is moved away.
LWJPException::LWJPException(std::u16string message, std::exception_ptr inner)
    : Platform::Error(JsonText::ToUtf8(message)), MyMessage(std::move(message)), MyInner(std::move(inner)) {}

} // namespace LightWeightJsonParser
