/*
 * Walks the chunks of a RIFF file held in memory until it meets the sample data, then converts
 * that to floats. ReadFormat checks the 'fmt ' chunk first and lets through only layouts that
 * DecodeSample can handle, so the decoding loop needs no checks of its own. Sizes declared in the
 * file are compared with the bytes present before anything is read through them. Reading ends at
 * the first 'data' chunk; whatever follows it is ignored.
 */
#include "engine/audio/WavReader.h"

#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;

// Builds the little-endian value byte by byte, so neither the host's byte order nor the alignment
// of p matters.
uint32_t ReadU32(const std::byte* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t ReadU16(const std::byte* p) {
    return static_cast<uint16_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8);
}

bool IsTag(const std::byte* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
};

float DecodeSample(const std::byte* p, const Format& format) {
    switch (format.bitsPerSample) {
        case 8:
            // 8-bit samples are unsigned with 128 as the zero level: 0 gives -1, 128 gives 0 and
            // 255 gives about 0.992.
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16:
            // The cast to int16_t brings in the sign: bytes 00 C0 read as 49152, become -16384 and
            // give -0.5.
            return static_cast<float>(static_cast<int16_t>(ReadU16(p))) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that their sign bit becomes bit 31.
            // The value 0xC00000 becomes 0xC0000000, which is -0.5 after the division.
            const uint32_t raw = static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                 static_cast<uint32_t>(p[2]) << 24;
            return static_cast<float>(static_cast<int32_t>(raw)) / 2147483648.0f;
        }
        // Only 32-bit samples get here, because ReadFormat refuses other sizes; the tag then
        // separates float from integer.
        default:
            if (format.tag == kFormatFloat) {
                const uint32_t raw = ReadU32(p);
                float value;
                std::memcpy(&value, &raw, sizeof value);
                return value == value ? value : 0.0f;  // a NaN sample reads as silence
            }
            return static_cast<float>(static_cast<int32_t>(ReadU32(p))) / 2147483648.0f;
    }
}

std::optional<Format> ReadFormat(const std::byte* p, uint32_t size, std::string_view file) {
    if (size < 16) {
        Log::Error("{}: the 'fmt ' chunk is {} bytes, shorter than 16", file, size);
        return std::nullopt;
    }
    // Bytes 8 to 13 (byte rate and block align) are skipped, as the frame size is worked out from
    // channels and bits. A rate too large for int turns negative and is refused below.
    Format format{ReadU16(p), ReadU16(p + 2), static_cast<int>(ReadU32(p + 4)), ReadU16(p + 14)};
    if (format.tag == kFormatExtensible) {
        // The sub-format is read from bytes 24 and 25, so at least 26 must be present.
        if (size < 26) {
            Log::Error("{}: the extensible 'fmt ' chunk is {} bytes, shorter than 26", file, size);
            return std::nullopt;
        }
        format.tag = ReadU16(p + 24);  // the first two bytes of the sub-format GUID
    }
    const bool pcm = format.tag == kFormatPcm && (format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                                                  format.bitsPerSample == 24 || format.bitsPerSample == 32);
    const bool flt = format.tag == kFormatFloat && format.bitsPerSample == 32;
    if (!pcm && !flt) {
        Log::Error(
            "{}: unsupported sample format (tag {}, {} bits); only PCM 8/16/24/32 and float 32 are read",
            file, format.tag, format.bitsPerSample);
        return std::nullopt;
    }
    if (format.channels < 1 || format.channels > kMaxChannels || format.frequency < 1) {
        Log::Error("{}: {} channels at {} Hz is not a playable format", file, format.channels,
                   format.frequency);
        return std::nullopt;
    }
    return format;
}

}  // namespace

std::optional<WavData> WavReader::Read(std::span<const std::byte> bytes, std::string_view file) {
    if (bytes.size() < 12 || !IsTag(bytes.data(), "RIFF") || !IsTag(bytes.data() + 8, "WAVE")) {
        Log::Error("{}: not a RIFF WAVE file", file);
        return std::nullopt;
    }
    std::optional<Format> format;
    size_t offset = 12;
    // A chunk starts with a 4-byte tag and a 4-byte size. This condition also keeps the
    // subtraction for `available` from wrapping below zero.
    while (offset + 8 <= bytes.size()) {
        const std::byte* chunk = bytes.data() + offset;
        const uint32_t declared = ReadU32(chunk + 4);
        const size_t available = bytes.size() - offset - 8;
        if (IsTag(chunk, "fmt ")) {
            // The size is limited to the bytes present, so the length checks in ReadFormat hold
            // for the buffer and not just for the declared size.
            format =
                ReadFormat(chunk + 8, static_cast<uint32_t>(std::min<size_t>(declared, available)), file);
            if (!format) return std::nullopt;
        } else if (IsTag(chunk, "data")) {
            if (!format) {
                Log::Error("{}: the 'data' chunk comes before any 'fmt ' chunk", file);
                return std::nullopt;
            }
            size_t size = declared;
            if (size > available) {
                Log::Warning("{}: the 'data' chunk declares {} bytes but {} are there; reading those", file,
                             declared, available);
                size = available;
            }
            // Not zero, since ReadFormat guarantees at least one channel and 8 bits. A trailing
            // partial frame is dropped: 10 bytes of 16-bit stereo make 2 frames, and 2 bytes are
            // left over.
            const size_t frameBytes = static_cast<size_t>(format->channels) * (format->bitsPerSample / 8);
            const size_t frames = size / frameBytes;
            WavData data{format->channels, format->frequency, {}};
            data.samples.resize(frames * static_cast<size_t>(format->channels));
            const size_t step = static_cast<size_t>(format->bitsPerSample / 8);
            for (size_t i = 0; i < data.samples.size(); ++i)
                data.samples[i] = DecodeSample(chunk + 8 + i * step, *format);
            return data;
        }
        // A chunk declaring 5 bytes moves the offset by 8 + 5 + 1 = 14. A size running past the
        // end simply ends the loop.
        offset += 8 + static_cast<size_t>(declared) + (declared & 1u);  // chunks are padded to even sizes
    }
    Log::Error("{}: no 'data' chunk", file);
    return std::nullopt;
}

}  // namespace engine
