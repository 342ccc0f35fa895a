/*
 * Packs a Replay into bytes and files and reads it back. A plain header (magic, layout, replay
 * version, version text, sizes, checksum) is followed by a zlib-compressed body holding the start
 * state, the frame lengths as runs, then the button events. The body has no field names or
 * offsets, so each write function and its read partner must handle the same fields in the same
 * order. Reading checks the header first, then the unpacked body's length and checksum, and then
 * the values that would otherwise index or allocate out of bounds.
 */
#include "engine/replay/ReplayFile.hpp"

#include <zlib.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace rf {

namespace {

constexpr char kMagic[8] = {'R', 'F', 'R', 'E', 'P', 'L', 'A', 'Y'};
// Goes up when the byte layout changes, since decodeReplay accepts this one value only;
// replayVersion is checked separately.
constexpr uint32_t kFormat = 1;
// A body larger than this is not one of ours (an hour at 1000 frames a second is far less).
constexpr uint32_t kLargestBody = 64u << 20;

// ------------------------------------------------------------------ writing

class Out {
 public:
  void byte(uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
  // Lowest byte first, built by shifts, so the file does not depend on the machine's byte order.
  void u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
  // Values below 128 take one byte.
  void varint(uint64_t v) {
    while (v >= 0x80) {
      byte(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    byte(static_cast<uint8_t>(v));
  }
  // The bits are stored rather than a decimal text, so a frame length comes back exactly and the
  // replayed sums do not drift.
  void f32(float v) { u32(std::bit_cast<uint32_t>(v)); }
  void f64(double v) {
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    u32(static_cast<uint32_t>(bits));
    u32(static_cast<uint32_t>(bits >> 32));
  }
  void text(std::string_view s) {
    varint(s.size());
    bytes_.append(s);
  }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

void writeValue(Out& out, const PrefStore::Value& v) {
  // The tag is the alternative's position in the variant, and readValue maps 0, 1 and 2 to int32,
  // float and string. Reordering the variant would change the format.
  out.byte(static_cast<uint8_t>(v.index()));
  if (const auto* i = std::get_if<int32_t>(&v)) out.u32(static_cast<uint32_t>(*i));
  if (const auto* f = std::get_if<float>(&v)) out.f32(*f);
  if (const auto* s = std::get_if<std::string>(&v)) out.text(*s);
}

void writeStatic(Out& out, const Replay::StaticValue& v) {
  // As in writeValue, the order of StaticValue's alternatives (int, float, bool) is part of the
  // format.
  out.byte(static_cast<uint8_t>(v.index()));
  if (const auto* i = std::get_if<int>(&v)) out.u32(static_cast<uint32_t>(*i));
  if (const auto* f = std::get_if<float>(&v)) out.f32(*f);
  if (const auto* b = std::get_if<bool>(&v)) out.byte(*b ? 1 : 0);
}

// Must match readStart field for field; a field added to one alone shifts everything after it.
void writeStart(Out& out, const Replay& r) {
  out.text(r.scene);
  out.varint(r.info.size());
  for (const auto& [k, v] : r.info) {
    out.text(k);
    out.text(v);
  }
  for (uint32_t s : r.random.s) out.u32(s);
  out.f64(r.time.gameTime);
  out.f64(r.time.realTime);
  out.f64(r.time.physicsTime);
  out.f32(r.time.frameTime);
  out.f32(r.time.unscaledFrameTime);
  out.f32(r.time.timeScale);
  out.varint(r.time.frameCount);
  out.varint(r.prefs.size());
  for (const auto& e : r.prefs) {
    out.text(e.key);
    writeValue(out, e.value);
  }
  out.varint(r.statics.size());
  for (const auto& [name, v] : r.statics) {
    out.text(name);
    writeStatic(out, v);
  }
}

// Calls use(count, t) for each run of frames of the same length (to the bit).
template <class Use>
void eachRun(const FrameTimes& times, Use&& use) {
  for (size_t i = 0; i < times.size();) {
    // Bits are compared because 0.0 and -0.0 are equal as floats, and merging them would lose the
    // sign.
    const uint32_t bits = std::bit_cast<uint32_t>(times[i]);
    size_t end = i + 1;
    while (end < times.size() && std::bit_cast<uint32_t>(times[end]) == bits) ++end;
    use(end - i, times[i]);
    i = end;
  }
}

// Two walks over the frames rather than a list of runs: a window's frame
// times change nearly every frame, so that list would be as long as the race.
void writeFrames(Out& out, const FrameTimes& times) {
  size_t runs = 0;
  eachRun(times, [&](size_t, float) { ++runs; });
  // Lengths 0.02, 0.02, 0.01 are written as total 3, runs 2, then (2, 0.02) and (1, 0.01). The
  // total lets the reader check the sum of the runs.
  out.varint(times.size());
  out.varint(runs);
  eachRun(times, [&](size_t count, float t) {
    out.varint(count);
    out.f32(t);
  });
}

void writeEvents(Out& out, const std::vector<ReplayEvent>& events) {
  std::map<std::string, uint32_t> index;
  std::vector<const std::string*> table;
  // Each button path is stored once, in order of first use, and events refer to it by number.
  // `emplace` refuses a repeat, so the table grows only for new paths; its pointers lead into
  // `events`, which must outlive it.
  for (const ReplayEvent& e : events)
    if (index.emplace(e.button, static_cast<uint32_t>(table.size())).second) table.push_back(&e.button);
  out.varint(table.size());
  for (const std::string* s : table) out.text(*s);
  out.varint(events.size());
  uint32_t frame = 0;
  for (const ReplayEvent& e : events) {
    // Only the step from the previous event is stored: frames 100, 100, 130 become 100, 0, 30.
    // Events must therefore be in frame order, as the subtraction is unsigned.
    out.varint(e.frame - frame);
    frame = e.frame;
    // The action takes the low four bits and beforeFrame the fifth: action 1 given between frames
    // is 0x11.
    out.byte(static_cast<uint8_t>(static_cast<uint8_t>(e.action) | (e.beforeFrame ? 0x10 : 0)));
    out.varint(index[e.button]);
  }
}

// ------------------------------------------------------------------ reading

// Reads fail softly: once short, every later read gives zeros and `ok` stays false.
class In {
 public:
  explicit In(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  bool atEnd() const { return at_ == bytes_.size(); }
  size_t position() const { return at_; }
  uint8_t byte() {
    // A failed read does not move `at_`, so it never passes the end; `count` relies on that when
    // it subtracts.
    if (at_ >= bytes_.size()) {
      ok_ = false;
      return 0;
    }
    return static_cast<uint8_t>(bytes_[at_++]);
  }
  uint32_t u32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(byte()) << (8 * i);
    return v;
  }
  uint64_t varint() {
    uint64_t v = 0;
    // Ten bytes are enough for 64 bits; if the tenth still asks for more, the read fails instead
    // of shifting further.
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = byte();
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    ok_ = false;
    return 0;
  }
  // A count of things that each take at least one byte: more than remain is damage.
  size_t count() {
    const uint64_t n = varint();
    if (n > bytes_.size() - at_) {
      ok_ = false;
      return 0;
    }
    return static_cast<size_t>(n);
  }
  float f32() { return std::bit_cast<float>(u32()); }
  double f64() {
    // The two halves are read in separate declarators, which run left to right; inside one
    // expression the order of the calls would not be fixed.
    const uint64_t lo = u32(), hi = u32();
    return std::bit_cast<double>(lo | (hi << 32));
  }
  std::string text() {
    // `count` has already limited n to the bytes left, and gives 0 on failure, so neither the copy
    // nor the step can overrun.
    const size_t n = count();
    std::string s(bytes_.substr(at_, n));
    at_ += n;
    return s;
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

bool readValue(In& in, PrefStore::Value& v) {
  switch (in.byte()) {
    case 0:
      v = static_cast<int32_t>(in.u32());
      return true;
    case 1:
      v = in.f32();
      return true;
    case 2:
      v = in.text();
      return true;
    default:
      return false;
  }
}

bool readStatic(In& in, Replay::StaticValue& v) {
  switch (in.byte()) {
    case 0:
      v = static_cast<int>(in.u32());
      return true;
    case 1:
      v = in.f32();
      return true;
    case 2:
      v = in.byte() != 0;
      return true;
    default:
      return false;
  }
}

bool readStart(In& in, Replay& r) {
  r.scene = in.text();
  // The loops also stop on `ok`, so a cut body does not keep adding empty entries up to the
  // promised count.
  for (size_t n = in.count(); n > 0 && in.ok(); --n) {
    std::string k = in.text();
    r.info[k] = in.text();
  }
  for (uint32_t& s : r.random.s) s = in.u32();
  r.time.gameTime = in.f64();
  r.time.realTime = in.f64();
  r.time.physicsTime = in.f64();
  r.time.frameTime = in.f32();
  r.time.unscaledFrameTime = in.f32();
  r.time.timeScale = in.f32();
  r.time.frameCount = in.varint();
  for (size_t n = in.count(); n > 0 && in.ok(); --n) {
    PrefStore::Entry e;
    e.key = in.text();
    // An unknown tag ends the read, because the length of its value, and so the start of the next
    // entry, is unknown.
    if (!readValue(in, e.value)) return false;
    r.prefs.push_back(std::move(e));
  }
  for (size_t n = in.count(); n > 0 && in.ok(); --n) {
    std::string name = in.text();
    Replay::StaticValue v;
    if (!readStatic(in, v)) return false;
    r.statics.emplace_back(std::move(name), v);
  }
  return in.ok();
}

bool readFrames(In& in, FrameTimes& times) {
  const uint64_t total = in.varint();
  const size_t runs = in.count();
  if (total > kLargestBody) return false;  // more frames than any real race
  for (size_t i = 0; i < runs && in.ok(); ++i) {
    const uint64_t n = in.varint();
    const float t = in.f32();
    // A run of a few bytes can claim billions of frames, so it is checked before anything is
    // appended. With a total of 3 and 2 frames read, a run of 2 is refused. The times never exceed
    // the total, so the subtraction cannot wrap.
    if (n > total - times.size()) return false;
    times.append(static_cast<size_t>(n), t);
  }
  return in.ok() && times.size() == total;
}

bool readEvents(In& in, std::vector<ReplayEvent>& events, size_t frames) {
  std::vector<std::string> table(in.count());
  for (std::string& s : table) s = in.text();
  uint64_t frame = 0;
  for (size_t n = in.count(); n > 0 && in.ok(); --n) {
    // Summed in 64 bits and compared with the frame count below before it is narrowed to 32.
    frame += in.varint();
    const uint8_t flags = in.byte();
    const uint64_t button = in.varint();
    const uint8_t action = flags & 0x0F;
    // An event may sit at frame == frames, just after the last recorded one. The three unused high
    // bits of the flags must be zero, and the button must be in the table before it is used as an
    // index.
    if (button >= table.size() || action > 2 || (flags & ~0x1F) || frame > frames) return false;
    events.push_back({static_cast<uint32_t>(frame), (flags & 0x10) != 0,
                      static_cast<UiSystem::ButtonAction>(action), table[button]});
  }
  return in.ok();
}

std::string compress(const std::string& body) {
  // compressBound gives the worst case; compress2 then replaces `size` with the length really
  // used, and the string is cut to it.
  uLongf size = compressBound(static_cast<uLong>(body.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(body.data()),
            static_cast<uLong>(body.size()), Z_BEST_COMPRESSION);
  out.resize(size);
  return out;
}

bool uncompress(std::string_view packed, uint32_t size, std::string& body) {
  body.assign(size, '\0');
  uLongf got = size;
  const int rc =
      ::uncompress(reinterpret_cast<Bytef*>(body.data()), &got, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size()));
  // A stream that ends early can still return Z_OK, so the length must match as well; one that
  // needs more room fails in zlib.
  return rc == Z_OK && got == size;
}

uint32_t checksum(std::string_view body) {
  return static_cast<uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
}

ReplayRead failure(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

std::string encodeReplay(const Replay& r) {
  Out body;
  writeStart(body, r);
  writeFrames(body, r.frameTimes);
  writeEvents(body, r.events);
  // The header stays outside the compressed part, so the version can be judged without unpacking.
  // `size` and the checksum describe the unpacked body, `packedSize` the bytes that follow.
  const std::string packed = compress(body.bytes());
  Out file;
  file.bytes().append(kMagic, sizeof kMagic);
  file.u32(kFormat);
  file.u32(r.replayVersion);
  file.text(r.gameVersion);
  file.u32(static_cast<uint32_t>(body.bytes().size()));
  file.u32(checksum(body.bytes()));
  file.u32(static_cast<uint32_t>(packed.size()));
  file.bytes() += packed;
  return std::move(file.bytes());
}

ReplayRead decodeReplay(std::string_view bytes, uint32_t expectedVersion) {
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return failure("this is not a replay file");
  In in(bytes.substr(sizeof kMagic));
  const uint32_t format = in.u32();
  const uint32_t version = in.u32();
  const std::string gameVersion = in.text();
  const uint32_t size = in.u32(), sum = in.u32(), packedSize = in.u32();
  if (!in.ok()) return failure("the replay file is cut short");
  // Judged before the body is touched, so a recording from another version gets a message naming
  // that version rather than being called damaged.
  if (format != kFormat || version != expectedVersion) {
    std::ostringstream why;
    why << "this replay was recorded by version " << (gameVersion.empty() ? "(unknown)" : gameVersion)
        << " with replay version " << version << "; this build plays replay version " << expectedVersion
        << " only, so it would not play the same race";
    // `str` replaces the text built so far; a different layout takes precedence over a different
    // version.
    if (format != kFormat) why.str("this replay file uses a layout this build does not read");
    return failure(why.str());
  }
  // `in` began after the magic, so its position lacks those bytes.
  const size_t bodyAt = sizeof kMagic + in.position();  // the packed body follows the header
  const std::string_view packed = bytes.substr(bodyAt);
  if (packed.size() < packedSize) return failure("the replay file is cut short");
  // Bytes after the body count as damage too. The size limit has to come before `uncompress`,
  // which allocates that much at once.
  if (packed.size() > packedSize || size > kLargestBody) return failure("the replay file is damaged");
  std::string body;
  if (!uncompress(packed, size, body) || checksum(body) != sum) return failure("the replay file is damaged");
  In b(body);
  Replay r;
  r.replayVersion = version;
  r.gameVersion = gameVersion;
  // The order is fixed: readEvents needs the frame count that readFrames has just filled in. Bytes
  // left over at the end mean writer and reader disagree, so they fail as well.
  if (!readStart(b, r) || !readFrames(b, r.frameTimes) || !readEvents(b, r.events, r.frameTimes.size()) ||
      !b.atEnd())
    return failure("the replay file is damaged");
  return {std::move(r), ""};
}

ReplayRead readReplayFile(const std::string& path, uint32_t expectedVersion) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return failure("cannot read '" + path + "'");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  ReplayRead r = decodeReplay(bytes.str(), expectedVersion);
  if (!r.replay) r.error = "'" + path + "': " + r.error;
  return r;
}

// Writes beside the target and renames at the end, so a write that fails partway leaves an
// existing replay at `path` as it was. `why` may be null.
bool writeReplayFile(const std::string& path, const Replay& replay, std::string* why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // An error here is not acted on: a bare file name has no parent to create, and a folder that is
  // really missing shows up when the file fails to open.
  fs::create_directories(fs::path(path).parent_path(), ec);
  const std::string temporary = path + ".part";
  {
    // The inner block closes the file before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    const std::string bytes = encodeReplay(replay);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one test catches them
    // along with the flush itself.
    if (!out.flush()) {
      if (why) *why = "cannot write '" + temporary + "'";
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, path, ec);
  if (ec && why) *why = "cannot rename '" + temporary + "': " + ec.message();
  return !ec;
}

}  // namespace rf
