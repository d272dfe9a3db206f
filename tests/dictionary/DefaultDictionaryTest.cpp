// The default dictionary that the build makes from the Debian word list.
#include "dictionary/Dawg.h"
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// Skips rather than fails when LoadDefaultDictionary finds no file, so the checks below run only
// where the built dictionary exists.
TEST(DefaultDictionary, IsFoundAtItsDefaultPathAndKnowsCommonWords) {
    if (!LoadDefaultDictionary()) GTEST_SKIP() << kNoDefaultDictionary;
    EXPECT_GT(dawgCount, 300000u);
    EXPECT_LE(dawgCount, kDawgCapacity);
    for (const char* word : {"kot", "dom", "\xbf\xf3\xb3w", "pi\xea\x9c\xe6", "zamek", "ma"})
        EXPECT_TRUE(IsDictionaryWord(word)) << word;
    for (const char* word : {"kotx", "\xb9\xb9\xb9", "zzzz", "k"})
        EXPECT_FALSE(IsDictionaryWord(word)) << word;
    // Clears the global node count and frees the path the load stored in plikSlownika, so later
    // tests start with no dictionary.
    dawgCount = 0;
    std::free(plikSlownika);
    plikSlownika = nullptr;
}
