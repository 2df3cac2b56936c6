#pragma once
#include <string>
#include <string_view>

namespace tools {

// Writes a non-negative rate as a decimal number that fills exactly `width` characters, so that a reader
// that cuts the last `width` characters of a line gets the whole figure and nothing else.
// The rule: as many decimals as fit beside the integer digits, at least one whenever the integer part
// leaves room for a point and a digit (6123.45 and 25000.0 in 7 characters). A whole number one digit
// shorter than the field is padded with a leading zero (0123456), never with a blank, so the field always
// begins with a digit. A value too large for the field is written as the largest figure that fits
// (9999999); NaN and negative values are written as zero. Numbers use the C locale's point.
std::string FitNumber(double value, int width);

// A name from the OpenCL runtime made safe for one report line: line breaks, tabs and other control
// characters become blanks, surrounding blanks are dropped, an empty name reads "(unnamed)".
std::string OneLine(std::string_view text);

// `text` padded with blanks on the right to `width` characters (unchanged when already that long).
std::string PadRight(std::string_view text, std::size_t width);

}  // namespace tools
