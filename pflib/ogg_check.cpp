// Walking an Ogg Vorbis file's pages and headers with libogg, refusing what libvorbis would trip on.
//
// libvorbis trusts some header values it later divides by or loops on (a residue book of dimension 0
// divides by zero while decoding; repeated floor points make zero-length line segments). The checks
// below read the headers the way the Vorbis I format lays them out and refuse such files, as well as
// everything the game's sounds never use: floor type 0, chained or multiplexed streams, more than two
// channels.
#include "pflib/ogg_check.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace oggsound {

namespace {

// The bits of one header packet, read least significant first; any read past its end fails the check.
class Bits {
  public:
    explicit Bits(ogg_packet& packet) { oggpack_readinit(&mBits, packet.packet, packet.bytes); }

    long Read(int count) {
        if (count == 0 || !mOk) {
            return 0;
        }
        if (count > 24) {
            const long low = Read(16);
            return low | (Read(count - 16) << 16);
        }
        const long value = oggpack_read(&mBits, count);
        if (value < 0) {
            mOk = false;
            return 0;
        }
        return value;
    }
    // Skips many bits, as long as the packet holds them.
    void Skip(long long count) {
        if (count > BitsLeft()) {
            mOk = false;
            return;
        }
        for (; count > 0 && mOk; count -= 24) {
            Read(int(std::min<long long>(count, 24)));
        }
    }
    long long BitsLeft() const {
        return (long long)mBits.storage * 8 - oggpack_bits(const_cast<oggpack_buffer*>(&mBits));
    }
    bool Ok() const { return mOk; }
    void Fail() { mOk = false; }

  private:
    oggpack_buffer mBits{};
    bool mOk = true;
};

int Ilog(long value) {
    int bits = 0;
    while (value > 0) {
        ++bits;
        value >>= 1;
    }
    return bits;
}

// The packet type byte and "vorbis" that open every header.
bool ReadHeaderStart(Bits& bits, int type) {
    if (bits.Read(8) != type) {
        return false;
    }
    for (const char letter : {'v', 'o', 'r', 'b', 'i', 's'}) {
        if (bits.Read(8) != letter) {
            return false;
        }
    }
    return bits.Ok();
}

bool CheckIdentification(ogg_packet& packet, StreamFacts& facts) {
    Bits bits(packet);
    if (!ReadHeaderStart(bits, 1) || bits.Read(32) != 0) {
        return false;
    }
    facts.channels = int(bits.Read(8));
    facts.rate = bits.Read(32);
    bits.Read(32); // bit rates: hints only
    bits.Read(32);
    bits.Read(32);
    const int small = int(bits.Read(4));
    const int large = int(bits.Read(4));
    const bool framed = bits.Read(1) == 1;
    return bits.Ok() && framed && facts.channels >= 1 && facts.channels <= 2 && facts.rate >= 8000 &&
           facts.rate <= 192000 && small >= 6 && large <= 13 && small <= large;
}

struct Codebook {
    long dimensions = 0;
    long entries = 0;
    bool hasValues = false;
};

// The largest r with r to the power of dimensions not above entries.
long Lookup1Values(long entries, long dimensions) {
    long root = 1;
    for (;;) {
        const long next = root + 1;
        long power = 1;
        bool above = false;
        for (long i = 0; i < dimensions && !above; ++i) {
            if (power > entries / next) {
                above = true;
            } else {
                power *= next;
            }
        }
        if (above || power > entries) {
            return root;
        }
        root = next;
    }
}

bool ReadCodebook(Bits& bits, Codebook& book) {
    if (bits.Read(24) != 0x564342) {
        return false;
    }
    book.dimensions = bits.Read(16);
    book.entries = bits.Read(24);
    // Dimension 0 is what the decoder divides by; the size limit is libvorbis' own.
    if (book.dimensions < 1 || book.entries < 1 || Ilog(book.dimensions) + Ilog(book.entries) > 24) {
        return false;
    }
    if (bits.Read(1) == 0) {
        const bool sparse = bits.Read(1) == 1;
        for (long i = 0; i < book.entries && bits.Ok(); ++i) {
            if (!sparse || bits.Read(1) == 1) {
                bits.Read(5);
            }
        }
    } else {
        long length = bits.Read(5) + 1;
        for (long entry = 0; entry < book.entries && bits.Ok();) {
            const long count = bits.Read(Ilog(book.entries - entry));
            if (entry + count > book.entries || length > 32) {
                return false;
            }
            entry += count;
            ++length;
        }
    }
    const long lookup = bits.Read(4);
    if (lookup == 1 || lookup == 2) {
        bits.Read(32); // minimum and delta, as floats
        bits.Read(32);
        const long valueBits = bits.Read(4) + 1;
        bits.Read(1);
        const long long values = lookup == 1 ? Lookup1Values(book.entries, book.dimensions)
                                             : (long long)book.entries * book.dimensions;
        bits.Skip(values * valueBits);
        book.hasValues = true;
    } else if (lookup != 0) {
        return false;
    }
    return bits.Ok();
}

bool ReadFloor1(Bits& bits, long books) {
    const int partitions = int(bits.Read(5));
    std::array<int, 32> partitionClass{};
    int classes = 0;
    for (int i = 0; i < partitions; ++i) {
        partitionClass[i] = int(bits.Read(4));
        classes = std::max(classes, partitionClass[i] + 1);
    }
    std::array<int, 16> classDimensions{};
    for (int c = 0; c < classes; ++c) {
        classDimensions[c] = int(bits.Read(3)) + 1;
        const int subclasses = int(bits.Read(2));
        if (subclasses > 0 && bits.Read(8) >= books) {
            return false;
        }
        for (int s = 0; s < (1 << subclasses); ++s) {
            if (bits.Read(8) - 1 >= books) {
                return false;
            }
        }
    }
    bits.Read(2); // multiplier
    const int rangeBits = int(bits.Read(4));
    // The two ends and every partition's points; the same x twice is a segment of length zero.
    std::vector<long> points = {0, 1L << rangeBits};
    for (int i = 0; i < partitions; ++i) {
        for (int d = 0; d < classDimensions[partitionClass[i]]; ++d) {
            points.push_back(bits.Read(rangeBits));
        }
    }
    if (points.size() > 65) {
        return false;
    }
    std::sort(points.begin(), points.end());
    return bits.Ok() && std::adjacent_find(points.begin(), points.end()) == points.end();
}

bool ReadResidue(Bits& bits, const std::vector<Codebook>& books) {
    if (bits.Read(16) > 2) {
        return false;
    }
    bits.Read(24); // begin and end: clamped to the block by the decoder
    bits.Read(24);
    bits.Read(24); // partition size, stored minus one
    const long classifications = bits.Read(6) + 1;
    const long classBook = bits.Read(8);
    if (!bits.Ok() || classBook >= long(books.size())) {
        return false;
    }
    // The class book spells classifications^dimensions partitions in one word; it must hold them all.
    long words = 1;
    for (long d = 0; d < books[classBook].dimensions; ++d) {
        words *= classifications;
        if (words > books[classBook].entries) {
            return false;
        }
    }
    std::vector<int> cascade(classifications);
    for (auto& stages : cascade) {
        stages = int(bits.Read(3));
        if (bits.Read(1) == 1) {
            stages |= int(bits.Read(5)) << 3;
        }
    }
    for (const int stages : cascade) {
        for (int stage = 0; stage < 8; ++stage) {
            if (stages & (1 << stage)) {
                const long book = bits.Read(8);
                if (!bits.Ok() || book >= long(books.size()) || !books[book].hasValues) {
                    return false;
                }
            }
        }
    }
    return bits.Ok();
}

bool ReadMapping(Bits& bits, int channels, long floors, long residues) {
    if (bits.Read(16) != 0) {
        return false;
    }
    const long submaps = bits.Read(1) == 1 ? bits.Read(4) + 1 : 1;
    if (bits.Read(1) == 1) {
        const long steps = bits.Read(8) + 1;
        for (long i = 0; i < steps; ++i) {
            const long magnitude = bits.Read(Ilog(channels - 1));
            const long angle = bits.Read(Ilog(channels - 1));
            if (magnitude == angle || magnitude >= channels || angle >= channels) {
                return false;
            }
        }
    }
    if (bits.Read(2) != 0) {
        return false;
    }
    if (submaps > 1) {
        for (int c = 0; c < channels; ++c) {
            if (bits.Read(4) >= submaps) {
                return false;
            }
        }
    }
    for (long i = 0; i < submaps; ++i) {
        bits.Read(8);
        if (bits.Read(8) >= floors || bits.Read(8) >= residues) {
            return false;
        }
    }
    return bits.Ok();
}

bool CheckSetup(ogg_packet& packet, int channels) {
    Bits bits(packet);
    if (!ReadHeaderStart(bits, 5)) {
        return false;
    }
    std::vector<Codebook> books(bits.Read(8) + 1);
    for (auto& book : books) {
        if (!ReadCodebook(bits, book)) {
            return false;
        }
    }
    const long times = bits.Read(6) + 1;
    for (long i = 0; i < times; ++i) {
        if (bits.Read(16) != 0) {
            return false;
        }
    }
    const long floors = bits.Read(6) + 1;
    for (long i = 0; i < floors; ++i) {
        // Floor type 0 has not been written by an encoder in decades; only type 1 is taken.
        if (bits.Read(16) != 1 || !ReadFloor1(bits, long(books.size()))) {
            return false;
        }
    }
    const long residues = bits.Read(6) + 1;
    for (long i = 0; i < residues; ++i) {
        if (!ReadResidue(bits, books)) {
            return false;
        }
    }
    const long mappings = bits.Read(6) + 1;
    for (long i = 0; i < mappings; ++i) {
        if (!ReadMapping(bits, channels, floors, residues)) {
            return false;
        }
    }
    const long modes = bits.Read(6) + 1;
    for (long i = 0; i < modes; ++i) {
        bits.Read(1);
        if (bits.Read(16) != 0 || bits.Read(16) != 0 || bits.Read(8) >= mappings) {
            return false;
        }
    }
    return bits.Read(1) == 1 && bits.Ok();
}

bool CheckComment(ogg_packet& packet) {
    Bits bits(packet);
    return ReadHeaderStart(bits, 3);
}

// libogg's two states, cleared however the check ends.
struct OggReader {
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    bool streamOpen = false;
    OggReader() { ogg_sync_init(&sync); }
    ~OggReader() {
        if (streamOpen) {
            ogg_stream_clear(&stream);
        }
        ogg_sync_clear(&sync);
    }
    OggReader(const OggReader&) = delete;
    OggReader& operator=(const OggReader&) = delete;
};

} // namespace

bool CheckOggVorbis(const uint8_t* bytes, size_t size, StreamFacts& facts) {
    facts = StreamFacts();
    if (!bytes || size < 4 || size > 0x7fffffff || std::memcmp(bytes, "OggS", 4) != 0) {
        return false;
    }
    OggReader ogg;
    char* buffer = ogg_sync_buffer(&ogg.sync, long(size));
    if (!buffer) {
        return false;
    }
    std::memcpy(buffer, bytes, size);
    ogg_sync_wrote(&ogg.sync, long(size));

    int headers = 0;
    bool ended = false;
    ogg_page page;
    for (;;) {
        const int got = ogg_sync_pageout(&ogg.sync, &page);
        if (got == 0) {
            break; // the end, or a last page cut short, which the decoder ignores as well
        }
        // Skipped bytes: a bad checksum or garbage between pages.
        if (got < 0 || ended) {
            return false;
        }
        if (!ogg.streamOpen) {
            if (!ogg_page_bos(&page) || ogg_stream_init(&ogg.stream, ogg_page_serialno(&page)) != 0) {
                return false;
            }
            ogg.streamOpen = true;
        } else if (ogg_page_bos(&page) || ogg_page_serialno(&page) != ogg.stream.serialno) {
            return false; // a second stream, chained or interleaved
        }
        if (ogg_stream_pagein(&ogg.stream, &page) != 0) {
            return false;
        }
        ended = ogg_page_eos(&page) != 0;
        ogg_packet packet;
        int out = 0;
        while ((out = ogg_stream_packetout(&ogg.stream, &packet)) != 0) {
            if (out < 0) {
                return false; // a page missing in between
            }
            if (headers == 0 && !CheckIdentification(packet, facts)) {
                return false;
            }
            if (headers == 1 && !CheckComment(packet)) {
                return false;
            }
            if (headers == 2 && !CheckSetup(packet, facts.channels)) {
                return false;
            }
            headers = std::min(headers + 1, 3);
        }
    }
    return headers == 3;
}

} // namespace oggsound
