/*
 * Tests of moving between device-style paths, which start with a fixed install prefix, and host
 * paths under the data root, and of converting text between Windows-1250 and wxString. SetDataRoot
 * changes global state, so the test that sets it restores the old root at the end.
 */
#include "platform/Paths.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

TEST(Paths, InstallPrefixMapsToTheDataFolder) {
    // Other tests rely on the data root found at startup, so it is saved here and put back at the
    // end.
    const std::string saved = DataRoot();
    SetDataRoot("/tmp/root");
    // Only the prefix is swapped for the root plus '/'; the rest of the path is kept byte for
    // byte, including a forward slash.
    EXPECT_EQ(MapPath("Program Files\\Tobrel's Pelmora Rideva PL\\dane/normalna.pln"),
              "/tmp/root/dane/normalna.pln");
    // A separator just after the prefix is kept too, giving a doubled slash: the mapping does not
    // tidy the path.
    EXPECT_EQ(MapPath("Program Files\\Tobrel's Pelmora Rideva PL\\/style"), "/tmp/root//style");
    EXPECT_EQ(MapPath("/home/someone/a\\b.slo"), "/home/someone/a\\b.slo"); // not ours: unchanged
    EXPECT_EQ(UnmapPath("/tmp/root/slowniki/x.slo"),
              "Program Files\\Tobrel's Pelmora Rideva PL\\slowniki/x.slo");
    // "/tmp/rooted" begins with the characters of the root but is not under it, so it is left as
    // it is.
    EXPECT_EQ(UnmapPath("/tmp/rooted/x.slo"), "/tmp/rooted/x.slo");
    // A Windows-1250 name after the prefix reaches the file system as UTF-8.
    EXPECT_EQ(
        std::string(DevicePathToWx("Program Files\\Tobrel's Pelmora Rideva PL\\\xb3\xf3\x64\x9f")
                        .utf8_str()),
        "/tmp/root/\xc5\x82\xc3\xb3\x64\xc5\xba");
    SetDataRoot(saved);
}

// Without SetDataRoot, the root is an absolute path to the build tree's data folder.
TEST(Paths, BuildTreeDataFolderIsFoundFromTheExecutable) {
    EXPECT_NE(DataRoot().find("pelmora-data"), std::string::npos);
    EXPECT_EQ(DataRoot().front(), '/');
}

TEST(Text, Cp1250RoundTripOfEveryPolishLetter) {
    const char polish[] =
        "\xb9\xe6\xea\xb3\xf1\xf3\x9c\x9f\xbf\xa5\xc6\xca\xa3\xd1\xd3\x8c\x8f\xaf";
    wxString wide = FromCp1250(polish);
    EXPECT_EQ(wide, wxString::FromUTF8("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"));
    bool ok = false;
    // ok reports whether every character had a byte in the code page.
    EXPECT_EQ(ToCp1250(wide, &ok), polish);
    EXPECT_TRUE(ok);
    // A character with no byte in the code page becomes '?', and ok turns false.
    EXPECT_EQ(ToCp1250(wxString::FromUTF8("a\xe2\x82\xac\xe4\xb8\xad"), &ok), "a\x80?");
    EXPECT_FALSE(ok);
}

// A byte without a character in the code page spoils only itself, and the replacement shown
// for it never goes back into a stored path.
TEST(Text, ByteWithoutACharacterKeepsTheRest) {
    // Each of these bytes has no character in Windows-1250.
    for (const char undefined : {'\x81', '\x83', '\x88', '\x90', '\x98'}) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(undefined)));
        const std::string name = std::string("\xa3\xf3\x64\x9f ") + undefined + "kot";
        const wxString shown = FromCp1250(name.c_str());
        // Only the undefined byte becomes the replacement character; the letters before it and
        // "kot" after it come through unchanged.
        EXPECT_EQ(shown, wxString::FromUTF8("Łódź \xef\xbf\xbdkot"));
        EXPECT_EQ(FromCp1250(name.data(), name.size()), shown);
        bool ok = true;
        EXPECT_EQ(ToCp1250(shown, &ok), "\xa3\xf3\x64\x9f ?kot");
        EXPECT_FALSE(ok);
        std::string device;
        // The replacement character has no byte in the code page, so HostPathToDevice refuses a
        // host path that holds one rather than storing a path with '?'.
        EXPECT_FALSE(HostPathToDevice(L"/tmp/" + shown + L".slo", &device));
        EXPECT_FALSE(DevicePathToWx(name.c_str()).empty());
    }
    // The form that takes a length keeps an embedded zero; an empty string and nullptr both give
    // an empty wxString.
    EXPECT_EQ(FromCp1250(std::string("a\0b", 3).data(), 3), wxString(L"a") + wxUniChar(0) + L"b");
    EXPECT_EQ(FromCp1250(""), wxString());
    EXPECT_EQ(FromCp1250(nullptr), wxString());
}
