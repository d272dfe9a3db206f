// Writing JPEG files marker by marker, for the pictures no encoder writes: the tests and the
// picture benchmark build the hostile pictures the loader must refuse or bound with these.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

inline std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

// A marker's segment: the marker, its length and its body.
inline std::string Segment(int marker, const std::string& body) {
    const size_t length = body.size() + 2;
    return Bytes({0xFF, marker, static_cast<int>(length >> 8), static_cast<int>(length & 0xFF)}) +
           body;
}

// Bits of a scan's coded data, first bit highest; a byte 0xFF is followed by a stuffed 0.
class CodedBits {
  public:
    void Put(unsigned value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            byte_ = static_cast<unsigned char>(byte_ << 1 | ((value >> i) & 1));
            if (++filled_ < 8) continue;
            bytes_.push_back(static_cast<char>(byte_));
            if (byte_ == 0xFF) bytes_.push_back('\0');
            byte_ = 0;
            filled_ = 0;
        }
    }
    // The last byte filled up with ones, as an encoder ends a scan.
    std::string Done() {
        while (filled_ != 0)
            Put(1, 1);
        return bytes_;
    }

  private:
    std::string bytes_;
    unsigned char byte_ = 0;
    int filled_ = 0;
};

// The coded data of a progressive scan saying "nothing more" for all its blocks: runs of blocks
// with nothing more, with the Huffman codes of four bits 0 to 14 for runs of 2^r to 2^(r+1) - 1
// blocks. It takes a few bytes however many blocks the scan has.
inline std::string NothingMoreBits(long blocks) {
    CodedBits bits;
    for (long left = blocks; left > 0;) {
        const long run = left < 32767L ? left : 32767L;
        int r = 0;
        while ((2L << r) <= run)
            ++r;
        bits.Put(static_cast<unsigned>(r), 4);
        bits.Put(static_cast<unsigned>(run - (1L << r)), r);
        left -= run;
    }
    return bits.Done();
}
