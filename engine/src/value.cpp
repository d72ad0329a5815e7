/*
 * Wraps strings, numbers and flags as autoreleased objects; a string can also be read as a number
 * or a flag.
 */
#include "engine/value.h"

#include <strings.h>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace engine {

StringValue* StringValue::create(const std::string& text) {
    auto* value = new StringValue(text);
    value->autorelease();
    return value;
}

StringValue* StringValue::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures, on a copy because it uses up its argument list.
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(length > 0 ? std::size_t(length) : 0, '\0');
    // The extra 1 is for the terminator, which lands on the string's own. A failed measurement,
    // below zero, leaves the text empty.
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return create(text);
}

int StringValue::intValue() const { return std::atoi(text_.c_str()); }
float StringValue::floatValue() const { return float(std::atof(text_.c_str())); }
double StringValue::doubleValue() const { return std::atof(text_.c_str()); }

// Empty text, "0" and "false" in any letter case are false; "00" and "no" are true.
bool StringValue::boolValue() const {
    return !(text_.empty() || text_ == "0" || strcasecmp(text_.c_str(), "false") == 0);
}

Integer* Integer::create(int value) {
    auto* object = new Integer(value);
    object->autorelease();
    return object;
}

Float* Float::create(float value) {
    auto* object = new Float(value);
    object->autorelease();
    return object;
}

Bool* Bool::create(bool value) {
    auto* object = new Bool(value);
    object->autorelease();
    return object;
}

}  // namespace engine
