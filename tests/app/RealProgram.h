// The real program, started by a test as a person starts it: in a runtime folder of the test's
// own and on an X server of the test's own, driven by the server's own input.
#pragma once

#include "tests/app/XStacking.h"
#include "tests/support/TestSupport.h"

#include <string>
#include <vector>

#include <sys/types.h>
#include <wx/process.h>

// Points the user's runtime folder at a test folder for this process and its children.
class RuntimeFolder {
  public:
    RuntimeFolder();
    ~RuntimeFolder();
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;
    std::string Instance() const { return dir_.File("pelmora"); }
    const std::string& path() const { return dir_.path(); }

  private:
    TempDir dir_;
    std::string old_;
    bool hadOld_ = false;
};

// The program built beside the test programs.
std::string Program();

// Starts the program on a display of its own (display empty: one made for it alone), so that
// its window meets no other test's.
long StartProgramCopy(const std::string& runtime, int flags, wxProcess* process = nullptr,
                      const std::string& display = "", const std::string& program = Program());

// A copy of the program and its data folder in a test folder, with the default settings: what
// the copy shows does not hang on what a player last saved in the build's data folder, and what
// it saves stays in the test's folder.
class OwnInstall {
  public:
    OwnInstall();
    OwnInstall(const OwnInstall&) = delete;
    OwnInstall& operator=(const OwnInstall&) = delete;
    std::string program() const { return dir_.File("pelmora"); }

  private:
    TempDir dir_;
};

// A started copy; the window library reports its end here.
class Copy : public wxProcess {
  public:
    void OnTerminate(int, int code) override {
        status = code;
        ended = true;
    }
    bool ended = false;
    int status = -1; // the exit status, once ended
};

// An X server of the test's own, without a window manager, shared by the copies it starts and
// watched by the test through the stacking order the server keeps.
class OwnDisplay {
  public:
    OwnDisplay();
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;
    XDisplay* display() const { return display_; }
    const std::string& name() const { return name_; }

    // Starts a window manager (openbox) on the display and waits until it has taken over; false
    // when none came. It ends with the display.
    bool StartWindowManager();

    // Starts a copy of the program on this display, as the leader of its process group: its
    // process number, 0 or less when it did not start.
    long Start(const RuntimeFolder& runtime, Copy* copy,
               const std::string& program = Program()) const;
    // Waits until a start window shows, or the copy ends.
    void WaitForStartWindow(const Copy* copy) const;

    // The program's start windows shown on the display.
    std::vector<XWindowId> StartWindows() const;
    // True when the window is the highest of the display's shown windows.
    bool OnTop(XWindowId w) const;

    // Input as the server's own devices give it (XTest): a left click at a point of the screen,
    // and a key pressed and let go; it goes where the server sends it. False when the server
    // takes no such input.
    bool Click(int x, int y) const;
    bool PressKey(const char* keyName) const;

  private:
    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    std::string name_;
    XDisplay* display_ = nullptr;
};

// Whether every thread of every process in the process group is stopped (by SIGSTOP): the
// signal stops a process only once each of its threads comes to it, some time after kill()
// has returned, and until then the process still answers.
bool ProcessGroupStopped(long group);

// Lets this test program's own events run for a while.
void Wait(int milliseconds);

// Ends a copy started as the leader of its process group, and waits until its end is reported;
// the copy's record is kept until then.
void EndCopy(Copy* copy, long pid);
