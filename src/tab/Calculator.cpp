#include "tab/Calculator.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace vimek {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// Spaces go; the multiplication and division signs people paste become operators.
std::string normalise(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ')
            continue;
        if (text.substr(i).starts_with("×")) {
            out.push_back('*');
            i += std::string_view("×").size() - 1;
        } else if (text.substr(i).starts_with("÷")) {
            out.push_back('/');
            i += std::string_view("÷").size() - 1;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Recursive descent over expression, term and factor; every function leaves the position
// after what it read and gives no value on a syntax error. Nesting (brackets and signs) is
// held to a depth no one types, so pasted text can never run the stack out.
class Parser {
public:
    explicit Parser(std::string_view text)
        : m_text(text)
    {
    }

    std::optional<double> parseAll()
    {
        auto value = expression();
        if (!value || m_pos != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    bool take(char c)
    {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    std::optional<double> expression()
    {
        auto value = term();
        while (value) {
            if (take('+')) {
                auto rhs = term();
                if (!rhs)
                    return std::nullopt;
                *value += *rhs;
            } else if (take('-')) {
                auto rhs = term();
                if (!rhs)
                    return std::nullopt;
                *value -= *rhs;
            } else {
                break;
            }
        }
        return value;
    }

    std::optional<double> term()
    {
        auto value = factor();
        while (value) {
            if (take('*')) {
                auto rhs = factor();
                if (!rhs)
                    return std::nullopt;
                *value *= *rhs;
            } else if (take('/')) {
                auto rhs = factor();
                if (!rhs)
                    return std::nullopt;
                *value /= *rhs;
            } else {
                break;
            }
        }
        return value;
    }

    static constexpr int maximumDepth = 256;

    // Counts one level of nesting for as long as it lives.
    struct Nesting {
        explicit Nesting(int& depth)
            : m_depth(++depth)
        {
        }
        ~Nesting() { --m_depth; }
        int& m_depth;
    };

    std::optional<double> factor()
    {
        Nesting level(m_depth);
        if (m_depth > maximumDepth)
            return std::nullopt;
        if (take('-')) {
            auto value = factor();
            if (!value)
                return std::nullopt;
            return -*value;
        }
        if (take('(')) {
            auto value = expression();
            if (!value || !take(')'))
                return std::nullopt;
            return value;
        }
        size_t start = m_pos;
        while (m_pos < m_text.size() && (isDigit(m_text[m_pos]) || m_text[m_pos] == '.'))
            ++m_pos;
        if (m_pos == start)
            return std::nullopt;
        double number = 0;
        auto [end, ec] = std::from_chars(m_text.data() + start, m_text.data() + m_pos, number, std::chars_format::fixed);
        if (ec != std::errc() || end != m_text.data() + m_pos)
            return std::nullopt;
        return number;
    }

    std::string_view m_text;
    size_t m_pos = 0;
    int m_depth = 0;
};

std::string format(double value)
{
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<std::int64_t>(value));
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return {};
    return std::string(buffer, end);
}

} // namespace

std::optional<std::string> evaluateArithmetic(std::string_view input)
{
    std::string text = normalise(input);
    if (text.empty())
        return std::nullopt;
    bool digitBeforeOperator = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (!isDigit(c) && c != '.' && !isOperator(c) && c != '(' && c != ')')
            return std::nullopt;
        if (i > 0 && isOperator(c) && isDigit(text[i - 1]))
            digitBeforeOperator = true;
    }
    if (!digitBeforeOperator)
        return std::nullopt;

    auto value = Parser(text).parseAll();
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    // Ten decimal places hide the binary noise of sums such as 0.1+0.2. Beyond 2^52 the
    // scaled value has no fraction left to round, and scaling would only add error (one
    // thousand billion would come back as 1000000000000000.1), so large values stay as they are.
    double scaled = *value * 1e10;
    double rounded = std::fabs(scaled) < 4503599627370496.0 ? std::round(scaled) / 1e10 : *value;
    return format(rounded);
}

} // namespace vimek
