// The program names its files the way the handheld did ("Program Files\Tobrel's Pelmora
// Rideva PL\dane/normalna.pln") and keeps that form in memory and in the settings file.
// These functions map such a name onto the data folder that the build lays out.
#pragma once

#include <string>

class wxString;

// The install prefix every built-in path starts with.
extern const char kInstallPrefix[];

// The folder that stands for the install prefix. By default it is found from the
// executable's own location (the nearest "pelmora-data" folder beside it or above it).
std::string DataRoot();
// Points the install prefix at another folder (tests use their own).
void SetDataRoot(const std::string& folder);
// True when the data folder exists. Without it DataRoot names "pelmora-data" relative to the
// working folder, which is almost never the one meant.
bool DataRootFound();
// The folder the program's executable lies in ("" when it cannot be told).
std::string ProgramFolder();

// Device form -> host path: the install prefix becomes the data folder and its backslashes
// become slashes. A path without the prefix is returned unchanged.
std::string MapPath(const char* devicePath);
// Host path -> device form, when the path lies in the data folder; otherwise unchanged.
std::string UnmapPath(const std::string& hostPath);

// The 8-bit (Windows-1250) device path as a wide host path for the window library.
wxString DevicePathToWx(const char* devicePath);
// A host path chosen in a file chooser -> the 8-bit device form the program stores: the
// install prefix where the path lies in the data folder, the rest in Windows-1250. False when
// a character has no Windows-1250 code (the stored path would name another file).
bool HostPathToDevice(const wxString& hostPath, std::string* devicePath);
