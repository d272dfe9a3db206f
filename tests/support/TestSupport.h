// Helpers shared by the tests.
#pragma once

#include <string>
#include <vector>

#include <wx/log.h>

// A fresh temporary folder, removed with the object; made in /tmp unless another parent folder
// is named.
class TempDir {
  public:
    explicit TempDir(const std::string& parent = "/tmp");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

// Words in UTF-8 -> Windows-1250 bytes.
std::string Cp(const std::string& utf8);

// Builds a dictionary file of the given UTF-8 words into a temporary file and loads it as the
// program's dictionary (plikSlownika is set to the file's host path).
class FixtureDictionary {
  public:
    explicit FixtureDictionary(const std::vector<std::string>& utf8Words);
    ~FixtureDictionary();

  private:
    TempDir dir_;
};

// Makes the default dictionary, which the build makes from the Debian word list, the program's
// dictionary and loads it. False when this build has none (the word list was not installed):
// the caller skips. A dictionary that is there but does not load is a test failure.
bool LoadDefaultDictionary();
// Why a test that needs the default dictionary was skipped.
extern const char kNoDefaultDictionary[];

// Collects the texts of the errors the window library would show in its error box, for as long
// as it lives.
class RecordingLog : public wxLog {
  public:
    RecordingLog() : previous_(wxLog::SetActiveTarget(this)) {}
    ~RecordingLog() override { wxLog::SetActiveTarget(previous_); }
    RecordingLog(const RecordingLog&) = delete;
    RecordingLog& operator=(const RecordingLog&) = delete;
    std::vector<wxString> errors;

  protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override {
        if (level <= wxLOG_Error) errors.push_back(text);
    }

  private:
    wxLog* previous_;
};
