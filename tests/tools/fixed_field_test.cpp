#include "fixed_field.h"

#include <gtest/gtest.h>

#include <iomanip>

#include <cmath>
#include <limits>

#include "text.h"

namespace {

struct FitCase {
  double value;
  int width;
  const char* expected;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << std::setprecision(10) << c.value << " in " << c.width; }

class FitNumberTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitNumberTest, FillsTheFieldExactlyAndBeginsWithADigit) {
  const FitCase& c = GetParam();
  const std::string text = tools::FitNumber(c.value, c.width);
  EXPECT_EQ(text, c.expected);
  EXPECT_EQ(text.size(), static_cast<std::size_t>(c.width));
  EXPECT_TRUE(text.front() >= '0' && text.front() <= '9') << text;
}

INSTANTIATE_TEST_SUITE_P(
    Rates, FitNumberTest,
    ::testing::Values(
        // Ordinary PCIe and memcpy figures in the 7-character field.
        FitCase{6123.45, 7, "6123.45"}, FitCase{25000.0, 7, "25000.0"}, FitCase{14389.249, 7, "14389.2"},
        FitCase{999.5, 7, "999.500"}, FitCase{5.0, 7, "5.00000"}, FitCase{0.0, 7, "0.00000"},
        // Rounding that adds a digit takes a decimal away instead of widening the field.
        FitCase{9999.996, 7, "10000.0"}, FitCase{99999.96, 7, "0100000"},
        // Six integer digits leave no room for a decimal: zero-padded, never blank-padded.
        FitCase{123456.7, 7, "0123457"}, FitCase{1234567.4, 7, "1234567"},
        // Too large for the field, infinite, NaN, negative.
        FitCase{12345678.0, 7, "9999999"}, FitCase{std::numeric_limits<double>::infinity(), 7, "9999999"},
        FitCase{std::numeric_limits<double>::quiet_NaN(), 7, "0.00000"}, FitCase{-3.0, 7, "0.00000"},
        // The 8-character field of the device-to-device rate.
        FitCase{143210.04, 8, "143210.0"}, FitCase{14517.524, 8, "14517.52"}, FitCase{21.15109, 8, "21.15109"},
        FitCase{1234567.0, 8, "01234567"}, FitCase{1.0e9, 8, "99999999"}));

TEST(FitNumber, ReadsBackAsTheValueWithinItsLastDecimal) {
  for (const double value : {0.123456, 7.25, 63.5, 812.0625, 4096.5, 15130.4, 38000.75, 250000.0}) {
    for (const int width : {7, 8}) {
      const std::string text = tools::FitNumber(value, width);
      const auto point = text.find('.');
      const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
      EXPECT_NEAR(fw::Val(text), value, 0.5 * std::pow(10.0, -decimals) + 1e-9) << text;
    }
  }
}

TEST(OneLine, KeepsReportLinesWhole) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c : {Case{"GeForce GT 650M", "GeForce GT 650M"}, Case{"  padded name \n", "padded name"},
                        Case{"two\nlines\r\nname", "two lines  name"}, Case{"tab\there", "tab here"},
                        Case{"", "(unnamed)"}, Case{" \n\t ", "(unnamed)"}}) {
    EXPECT_EQ(tools::OneLine(c.in), c.out) << c.in;
  }
}

}  // namespace
