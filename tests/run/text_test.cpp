// The text functions the run cuts its reports with.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "text.h"

using namespace std::string_literals;

namespace {

std::vector<std::string> Pieces(const fw::StringArray& a) { return a.items(); }

TEST(Text, ChrEncodesUtf8AndRejectsNonCharacters) {
  struct Case {
    std::int64_t code;
    std::string want;
  } cases[] = {
      {10, "\n"},
      {0, "\0"s},
      {65, "A"},
      {0xB4, "\xC2\xB4"},
      {0x20AC, "\xE2\x82\xAC"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0xD800, ""},
      {-1, ""},
      {0x110000, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(fw::Chr(c.code), c.want) << c.code;
}

TEST(Text, SplitAtLineFeed) {
  struct Case {
    std::string source;
    std::vector<std::string> want;
  } cases[] = {
      {"", {""}},                          // the empty text is one empty piece
      {"a", {"a"}},                        // no separator
      {"a\nb", {"a", "b"}},                //
      {"a\nb\n", {"a", "b", ""}},          // a final LF gives an empty last piece
      {"\n", {"", ""}},                    //
      {"a\n\nb", {"a", "", "b"}},          // two in a row: an empty piece between
      {"a\r\nb\r\n", {"a\r", "b\r", ""}},  // CR is no separator and stays
      {"x\0y\nz"s, {"x\0y"s, "z"}},        // NUL is an ordinary byte
  };
  for (const auto& c : cases) {
    const fw::StringArray got = fw::Split(c.source, fw::Chr(10));
    EXPECT_EQ(Pieces(got), c.want) << c.source;
    EXPECT_EQ(got.UBound(), static_cast<std::int64_t>(c.want.size()) - 1);
  }
  EXPECT_EQ(Pieces(fw::Split("a--b--", "--")), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(Pieces(fw::Split("abc", "")), (std::vector<std::string>{"abc"}));
}

TEST(Text, SplitPiecesAreCheckedByIndex) {
  const fw::StringArray pieces = fw::Split("a\nb", "\n");
  EXPECT_EQ(pieces(1), "b");
  EXPECT_THROW(pieces(2), fw::OutOfBoundsException);
  EXPECT_THROW(pieces(-1), fw::OutOfBoundsException);
}

TEST(Text, InStrBCountsBytesFromOne) {
  struct Case {
    std::int64_t start;
    std::string source, find;
    std::int64_t want;
  } cases[] = {
      {0, "[Device 1]", "[Device 1]", 1},  // start 0 searches the whole text
      {1, "abcabc", "abc", 1},             //
      {2, "abcabc", "abc", 4},             // from byte 2 on
      {0, "xxATIyy", "ATI", 3},            //
      {0, "Ati Radeon", "ATI", 0},         // case matters
      {0, "abc", "abcd", 0},               // longer than the text
      {0, "", "a", 0},                     //
      {0, "abc", "", 0},                   // the empty text is never found
      {7, "abcabc", "c", 0},               // start past the end
      {-5, "abc", "c", 3},                 // a negative start searches the whole text
      {0, "\xC2\xB4x", "x", 3},            // bytes, not characters
      {0, "a\0b"s, "b", 3},                // NUL is searched over
  };
  for (const auto& c : cases) EXPECT_EQ(fw::InStrB(c.start, c.source, c.find), c.want) << c.source << "/" << c.find;
}

TEST(Text, MidBTakesBytesToTheEnd) {
  const std::string name = "\tName: \t\t\tAMD Radeon HD 870";
  struct Case {
    std::string source;
    std::int64_t start;
    std::string want;
  } cases[] = {
      {name, 11, "AMD Radeon HD 870"},        // the name starts after the 10-byte prefix
      {name, 7, " \t\t\tAMD Radeon HD 870"},  //
      {name, 8, "\t\t\tAMD Radeon HD 870"},   //
      {"abc", 1, "abc"},                      //
      {"abc", 0, "abc"},                      // below 1 counts as 1
      {"abc", 3, "c"},                        //
      {"abc", 4, ""},                         // one past the end
      {"abc", 100, ""},                       //
      {"", 1, ""},                            //
      {"\xC2\xB4x", 2, "\xB4x"},              // a cut inside a character is a byte cut
  };
  for (const auto& c : cases) EXPECT_EQ(fw::MidB(c.source, c.start), c.want) << c.source << "@" << c.start;
}

TEST(Text, RightCountsUtf8Characters) {
  struct Case {
    std::string source;
    std::int64_t count;
    std::string want;
  } cases[] = {
      {"\tClock: \t\t\t2400 MHz", 8, "2400 MHz"},               //
      {"\tClock: \t\t\t850 MHz", 9, "\t\t850 MHz"},             //
      {"abc", 7, "abc"},                                        // shorter: the whole text
      {"abc", 3, "abc"},                                        //
      {"abc", 0, ""},                                           //
      {"abc", -2, ""},                                          //
      {"", 5, ""},                                              //
      {"x\xC2\xB4y", 2, "\xC2\xB4y"},                           // a two-byte character counts once
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", 1, "\xF0\x9F\x98\x80"},  // three- and four-byte characters
      {"ab\xB4", 2, "b\xB4"},                                   // a stray continuation byte is one character
      {"a\xC2", 1, "\xC2"},                                     // a lead byte cut short by the end
      {"a\xE2\x82", 2, "\xE2\x82"},                             // an unfinished sequence: each byte counts
      {"a\xC0\x80", 2, "\xC0\x80"},                             // an overlong form: each byte counts
      {"a\xED\xA0\x80", 3, "\xED\xA0\x80"},                     // a surrogate: each byte counts
      {"12\0"
       "45"s,
       3,
       "\0"
       "45"s},  // NUL is an ordinary character
  };
  for (const auto& c : cases) EXPECT_EQ(fw::Right(c.source, c.count), c.want) << c.source << "/" << c.count;
}

TEST(Text, RightOfVeryLongTextWithoutLineFeeds) {
  std::string big(2'000'000, 'x');
  big += "12.5 fps";
  EXPECT_EQ(fw::Right(big, 8), "12.5 fps");
  std::string bad(100'000, '\xFF');
  EXPECT_EQ(fw::Right(bad, 3), "\xFF\xFF\xFF");
}

TEST(Text, ReplaceEveryOccurrenceCaseSensitive) {
  struct Case {
    std::string source, find, replacement, want;
  } cases[] = {
      {"ATI Radeon HD 870 Compute Engine", " Compute Engine", "", "ATI Radeon HD 870"},
      {"ATI Radeon HD Unknown Prototype", " Unknown Prototype", "5xxx/6xxx", "ATI Radeon HD5xxx/6xxx"},
      {"STATION", "ATI", "AMD", "STAMDON"},        // found inside a word
      {"Ati Radeon", "ATI", "AMD", "Ati Radeon"},  // case matters
      {"ATI ATI", "ATI", "AMD", "AMD AMD"},        // every occurrence
      {"aaa", "aa", "b", "ba"},                    // left to right, no overlap
      {" 60.0 fps\n", "fps", "", " 60.0 \n"},      //
      {"abc", "", "x", "abc"},                     // empty find: unchanged
      {"", "a", "b", ""},                          //
  };
  for (const auto& c : cases) EXPECT_EQ(fw::Replace(c.source, c.find, c.replacement), c.want) << c.source;
}

TEST(Text, ValReadsTheLeadingDecimalNumber) {
  struct Case {
    std::string source;
    double want;
  } cases[] = {
      {"6123.45", 6123.45},
      {"  850.5", 850.5},  // leading blanks are skipped
      {"\t 12", 12},
      {"12abc", 12},
      {"12.5.3", 12.5},
      {"-3.5", -3.5},
      {"+7", 7},
      {".5", 0.5},
      {"5.", 5},
      {"1e3", 1000},
      {"1.5E-2", 0.015},
      {"2e", 2},
      {"2e+", 2},  // an exponent without digits is not read
      {"", 0},
      {"abc", 0},
      {".", 0},
      {"-", 0},
      {"MB/s", 0},
      {" 1 2", 1},
      {"0x10", 0},
      {"inf", 0},
      {"nan", 0},
      {"1e-400", 0},
      {"\xFF"
       "12",
       0},
      {"12\0"
       "3"s,
       12},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(fw::Val(c.source), c.want) << c.source;
  EXPECT_TRUE(std::isinf(fw::Val("9e99999")));
  EXPECT_GT(fw::Val("9e99999"), 0);
  EXPECT_LT(fw::Val("-1e400"), 0);
}

TEST(Text, FormatWritesTwoDecimalsInTheCLocale) {
  struct Case {
    double value;
    std::string mask, want;
  } cases[] = {
      {6.12345, "##.00", "6.12"},
      {6.4512, "##.00", "6.45"},
      {143.21, "###.00", "143.21"},
      {0, "##.00", "0.00"},
      {0.5, "##.00", "0.50"},        // a zero before the point
      {123.456, "##.00", "123.46"},  // digits beyond the mask are all written
      {-1.5, "##.00", "-1.50"},
      {2.999, "##.00", "3.00"},
      {12, "###", "12"},
      {7.5, "00.00", "07.50"},
      {1e21, "##.00", "1000000000000000000000.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(fw::Format(c.value, c.mask), c.want) << c.value << " " << c.mask;
  EXPECT_EQ(fw::Format(INFINITY, "##.00"), "inf");
  EXPECT_EQ(fw::Format(-INFINITY, "##.00"), "-inf");
  EXPECT_EQ(fw::Format(NAN, "##.00"), "nan");
}

TEST(Text, NumbersIgnoreTheDesktopLocale) {
  // A desktop in a decimal-comma locale must not change how numbers are read or written.
  const char* had = std::setlocale(LC_ALL, nullptr);
  const std::string saved = had ? had : "C";
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    // Machines without a generated German locale: compile one into a private folder for this test.
    const std::string dir = ::testing::TempDir() + "corvane-locale";
    const std::string cmd =
        "mkdir -p '" + dir + "' && localedef -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "localedef (package locales) could not build de_DE.UTF-8";
    setenv("LOCPATH", dir.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  }
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_EQ(fw::Format(6.4512, "##.00"), "6.45");
  EXPECT_DOUBLE_EQ(fw::Val("6123.45"), 6123.45);
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(Text, StrWritesPlainDecimal) {
  EXPECT_EQ(fw::Str(10), "10");
  EXPECT_EQ(fw::Str(0), "0");
  EXPECT_EQ(fw::Str(-42), "-42");
  EXPECT_EQ(fw::Str(INT64_MIN), "-9223372036854775808");
}

}  // namespace
