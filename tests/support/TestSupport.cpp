/*
 * Implements the shared test helpers: temporary folders deleted with their contents, whole-file
 * binary reads and writes, UTF-8 to Windows-1250 conversion, and dictionaries made the program's
 * own. Both dictionary paths set the global plikSlownika first and then call LoadDictionary, which
 * reads it.
 */
#include "tests/support/TestSupport.h"

#include "dictionary/Dawg.h"
#include "dictionary/DawgBuilder.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

TempDir::TempDir(const std::string& parent) {
    std::string pattern = parent + "/pelmora-test-XXXXXX";
    // mkdtemp fills in the X's in place, so the pattern's buffer becomes the folder's path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed in " + parent);
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Cp(const std::string& utf8) {
    return ToCp1250(wxString::FromUTF8(utf8.c_str()));
}

FixtureDictionary::FixtureDictionary(const std::vector<std::string>& utf8Words) {
    std::vector<std::string> words;
    for (const std::string& w : utf8Words)
        words.push_back(Cp(w));
    std::vector<unsigned char> image = BuildDictionaryImage(words);
    std::string file = dir_.File("fixture.slo");
    WriteFile(file, std::string(image.begin(), image.end()));
    // The old path is freed and replaced by a strdup copy before LoadDictionary reads it.
    std::free(plikSlownika);
    plikSlownika = strdup(file.c_str());
    if (LoadDictionary() != 0) throw std::runtime_error("fixture dictionary did not load");
}

FixtureDictionary::~FixtureDictionary() {
    dawgCount = 0;
}

const char kNoDefaultDictionary[] = "no default dictionary in this build (word list not installed)";

bool LoadDefaultDictionary() {
    struct stat st;
    // The file is looked up through its mapped host path, while plikSlownika keeps the unmapped
    // name.
    if (stat(MapPath(kDefaultDictionaryFile).c_str(), &st) != 0) return false;
    std::free(plikSlownika);
    plikSlownika = strdup(kDefaultDictionaryFile);
    // A load failure is recorded as a test failure, but the function still returns true.
    EXPECT_EQ(LoadDictionary(), 0);
    return true;
}
