#pragma once

#include "platform/Date.h"
#include "platform/Uuid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimek {

// Writes JSON text straight into a string, byte for byte as the codec's encoder writes the
// same value (compact, members in the order given, invalid UTF-8 replaced, dates as
// seconds since 2001, UUIDs upper case), for records too large to build a document of
// first: a session of a thousand tabs is written on every save.
//
// Record types provide
//     void writeJson(JsonWriter&, const T&);   // the members, in the encoder's order
class JsonWriter {
public:
    explicit JsonWriter(std::string& out)
        : m_out(out)
    {
    }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    void key(std::string_view name);

    void value(std::string_view text);
    void value(const std::string& text) { value(std::string_view(text)); }
    void value(const char* text) { value(std::string_view(text)); }
    void value(bool flag);
    void value(double number);
    void value(std::int64_t number);
    void value(int number) { value(static_cast<std::int64_t>(number)); }
    void value(const Uuid& id) { value(id.string()); }
    void value(Date date) { value(date.seconds); }
    void null();

    template <typename T>
    void value(const std::vector<T>& list)
    {
        beginArray();
        for (const auto& element : list)
            value(element);
        endArray();
    }

    template <typename T>
        requires requires(JsonWriter& w, const T& t) { writeJson(w, t); }
    void value(const T& record)
    {
        beginObject();
        writeJson(*this, record);
        endObject();
    }

    template <typename T>
    void member(std::string_view name, const T& v)
    {
        key(name);
        value(v);
    }

    // An optional member is left out when it has no value.
    template <typename T>
    void member(std::string_view name, const std::optional<T>& v)
    {
        if (!v)
            return;
        key(name);
        value(*v);
    }

private:
    void separate();
    void open(char bracket);
    void close(char bracket);

    std::string& m_out;
    // Whether the next value or key needs a comma before it.
    bool m_needsComma = false;
};

// The whole text of one value.
template <typename T>
std::string writeJsonText(const T& value)
{
    std::string out;
    JsonWriter writer(out);
    writer.value(value);
    return out;
}

} // namespace vimek
