#include "format.hpp"

#include <charconv>
#include <cstring>

namespace devscout {

std::string decimal(std::uint64_t value)
{
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::uint64_t megabytes(std::uint64_t bytes)
{
    return bytes >> 20;
}

std::string kilobytes(std::uint64_t bytes)
{
    // Single precision on purpose: the figures must read as they always have, e.g. 1000 bytes
    // give 0.976562, not the double-precision 0.976563.
    const float kib = static_cast<float>(bytes) * (1.0f / 1024.0f);
    char buffer[32];
    // to_chars is locale-free and, in the general form with a precision, writes what %g writes.
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(kib), std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::string counted(std::uint64_t count, const std::string& noun)
{
    return decimal(count) + " " + noun + (count >= 2 ? "s" : "");
}

std::string type_words(std::uint64_t type)
{
    std::string words;
    if (type & 2) words += "CPU ";
    if (type & 4) words += "GPU ";
    if (type & 8) words += "Accelerator ";
    if (type & 1) words += "Default ";
    return words;
}

std::string yes_no(bool value)
{
    return value ? "Yes" : "No";
}

std::vector<std::string> extension_pieces(const std::string& text)
{
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    for (std::string::size_type blank; (blank = text.find(' ', start)) != std::string::npos; start = blank + 1)
        pieces.push_back(text.substr(start, blank - start));
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}

std::string up_to_nul(const std::string& text)
{
    return text.substr(0, std::strlen(text.c_str()));
}

} // namespace devscout
