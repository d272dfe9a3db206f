// Feeds a fuzzer's bytes to the dictionary loader through memory: the loader reads them through
// the same file object as a file on disk, without a temporary file per run.
#pragma once

#include "dictionary/Dawg.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <wx/ffile.h>
#include <wx/log.h>

// The loader's result for the bytes as a dictionary file; a refusal must leave no graph.
inline int LoadDictionaryBytes(const uint8_t* data, size_t size) {
    static const uint8_t kNothing = 0;
    // A memory stream cannot be empty: one byte stands for the empty file, and the loader
    // drops it as it drops any bytes after the last whole record.
    FILE* fp =
        fmemopen(const_cast<uint8_t*>(size > 0 ? data : &kNothing), size > 0 ? size : 1, "rb");
    if (!fp) std::abort();
    wxFFile file;
    file.Attach(fp, L"fuzz.slo");
    wxLogNull quiet; // a refused file is reported; the report is not what is tested here
    const int result = ReadDictionary(file);
    if (result != 0 && dawgCount != 0) std::abort();
    if (dawgCount > kDawgCapacity) std::abort();
    return result;
}
