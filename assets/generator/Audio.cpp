// Sounds: voice lines spoken by espeak-ng and normalised; effects and the menu music synthesised.
// Every file is 16-bit PCM mono WAV. Loops are rendered on a ring buffer so that sound tails wrap
// around to the start and the loop point is seamless.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Output.h"

// The child process gets this program's own environment: speak() hands it to posix_spawn, which,
// unlike fork and exec, takes the environment as an argument.
extern char** environ;

namespace assetgen {

namespace {

// Samples per second of every synthesised sound. Voice lines keep whatever rate espeak-ng wrote
// instead.
constexpr int kRate = 44100;

// Writes a 44-byte header and then the samples. Numbers go out in the machine's own byte order, so
// the result is a valid WAV on little-endian machines.
bool writeWav(const std::string& path, const std::vector<float>& samples, int rate) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  f.write("RIFF", 4);
  // The RIFF size counts everything after its own eight bytes: 4 for WAVE, 24 for the format
  // chunk, 8 for the data chunk's header, then the samples. One second at 44100 Hz is 88200 bytes
  // of samples, so 88236 goes here.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  // Format 1 is plain PCM; the second 1 is the channel count.
  u16(1);
  u16(1);
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * 2));
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  for (float s : samples) {
    // Clamped before scaling, because a value past full scale would not fit in 16 bits and would
    // come out as a loud crack.
    float c = std::clamp(s, -1.0f, 1.0f);
    int16_t v = static_cast<int16_t>(std::lround(c * 32767.0f));
    f.write(reinterpret_cast<const char*>(&v), 2);
  }
  // A failed write leaves the stream in its failed state, so one test here covers the header and
  // every sample written before it.
  return static_cast<bool>(f);
}

// Reads a 16-bit PCM WAV (as espeak-ng writes it); empty on anything else.
std::vector<float> readWav(const std::string& path, int& rate) {
  std::ifstream f(path, std::ios::binary);
  std::vector<char> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::vector<float> out;
  if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0) return out;
  // Chunks begin after RIFF, the file size and the WAVE tag. They are walked by length, since
  // other chunks may stand between the format and the samples.
  size_t pos = 12;
  int bits = 0, channels = 1;
  while (pos + 8 <= data.size()) {
    uint32_t len;
    std::memcpy(&len, data.data() + pos + 4, 4);
    const char* id = data.data() + pos;
    // The 24 bytes are the chunk's 8-byte header and the 16 bytes of fields read below. A data
    // chunk met before this one is skipped, as bits is still 0.
    if (std::memcmp(id, "fmt ", 4) == 0 && pos + 24 <= data.size()) {
      uint16_t ch, bps;
      uint32_t r;
      std::memcpy(&ch, data.data() + pos + 10, 2);
      std::memcpy(&r, data.data() + pos + 12, 4);
      std::memcpy(&bps, data.data() + pos + 22, 2);
      channels = ch, rate = static_cast<int>(r), bits = bps;
    } else if (std::memcmp(id, "data", 4) == 0 && bits == 16) {
      // The stated length is cut to what the file really holds, so a header that promises too much
      // cannot cause a read past the end.
      size_t n = std::min<size_t>(len, data.size() - pos - 8) / 2;
      // Stepping by the channel count keeps the first channel only, which makes the result mono.
      for (size_t i = 0; i < n; i += static_cast<size_t>(channels)) {
        int16_t v;
        std::memcpy(&v, data.data() + pos + 8 + i * 2, 2);
        out.push_back(v / 32768.0f);
      }
      return out;
    }
    // RIFF chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14 bytes in the
    // file.
    pos += 8 + len + (len & 1);
  }
  return out;
}

// Scales the sound so that its loudest sample reaches peak: with a maximum of 0.5 and a peak of
// 0.9, every sample is multiplied by 1.8. Silence and an empty vector stay as they are, which also
// avoids dividing by zero.
void normalise(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m > 0)
    for (float& v : s) v *= peak / m;
}

// Ramps both ends linearly to zero so that playback starts and stops without a click. The ramp is
// at most half the sound, so the two never overlap; at 22050 Hz, 0.01 s is 220 samples.
void fadeEdges(std::vector<float>& s, int rate, double seconds) {
  size_t n = std::min(s.size() / 2, static_cast<size_t>(rate * seconds));
  for (size_t i = 0; i < n; ++i) {
    float k = static_cast<float>(i) / static_cast<float>(n);
    s[i] *= k;
    s[s.size() - 1 - i] *= k;
  }
}

// Has espeak-ng write a temporary WAV beside the target, then trims, levels and pads it into the
// target. Returns false, with a message on stderr, if the program cannot start, exits with an
// error or leaves no readable samples.
bool speak(const std::string& espeak, const std::string& text, const std::string& target) {
  // The text is ours and fixed; it still goes as one argument, never through a shell.
  std::string tmp = target + ".espeak.wav";
  std::vector<std::string> args = {espeak, "-v", "en-us+f4", "-s", "135", "-p", "68", "-w", tmp, text};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must stay alive and unchanged until the
  // process has been started.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  // posix_spawn takes a path and does not search PATH. It reports failure through its return
  // value.
  if (posix_spawn(&pid, espeak.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "assetgen: cannot run %s\n", espeak.c_str());
    return false;
  }
  int status = 0;
  // The WAV is complete only once the child has ended, so this wait has to come before the file is
  // read.
  waitpid(pid, &status, 0);
  int rate = 22050;
  std::vector<float> s = readWav(tmp, rate);
  // Removed before the checks below, so a failed run leaves no temporary file behind either.
  std::filesystem::remove(tmp);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || s.empty()) {
    std::fprintf(stderr, "assetgen: espeak-ng failed for %s\n", target.c_str());
    return false;
  }
  // Trim leading and trailing silence, then bring to a friendly, even loudness.
  size_t a = 0, b = s.size();
  while (a < b && std::fabs(s[a]) < 0.01f) ++a;
  while (b > a && std::fabs(s[b - 1]) < 0.01f) --b;
  // If every sample is below the threshold, a meets b and t is empty; the target then holds only
  // the padding.
  std::vector<float> t(s.begin() + static_cast<long>(a), s.begin() + static_cast<long>(b));
  normalise(t, 0.9f);
  fadeEdges(t, rate, 0.01);
  // Silence around the voice: 0.05 s before and 0.1 s after it, which at 22050 Hz is 1102 and 2205
  // samples.
  std::vector<float> padded(static_cast<size_t>(rate * 0.05), 0.0f);
  padded.insert(padded.end(), t.begin(), t.end());
  padded.resize(padded.size() + static_cast<size_t>(rate * 0.1), 0.0f);
  return writeWav(target, padded, rate);
}

// ---- synthesis ---------------------------------------------------------------------------------

struct Buffer {
  explicit Buffer(double seconds, bool ring = false)
      : data(static_cast<size_t>(seconds * kRate), 0.0f), loop(ring) {}
  std::vector<float> data;
  bool loop;
  // Mixes v into sample i. A ring takes any index, negative ones too, and wraps it: with 35280
  // samples, index 35300 lands on 20. A plain buffer drops what falls outside, so a sound may run
  // past its end.
  void add(long i, float v) {
    if (loop) {
      long n = static_cast<long>(data.size());
      data[static_cast<size_t>(((i % n) + n) % n)] += v;
    } else if (i >= 0 && i < static_cast<long>(data.size())) {
      data[static_cast<size_t>(i)] += v;
    }
  }
};

float noise(Rng& r) { return static_cast<float>(r.uniform(-1, 1)); }

// Band-limited noise burst: one-pole low-pass minus a slower one gives a band.
void noiseBurst(Buffer& b, Rng& r, double at, double len, double gain, double lo, double hi, double decay) {
  long start = static_cast<long>(at * kRate), n = static_cast<long>(len * kRate);
  // Turns the cutoffs in Hz into one-pole filter coefficients. The higher the cutoff, the closer
  // the coefficient is to 1 and the faster the filter follows its input.
  double aHi = 1 - std::exp(-2 * M_PI * hi / kRate), aLo = 1 - std::exp(-2 * M_PI * lo / kRate);
  double yHi = 0, yLo = 0;
  for (long i = 0; i < n; ++i) {
    double x = noise(r);
    yHi += aHi * (x - yHi);
    yLo += aLo * (yHi - yLo);
    // A linear rise over 2 ms times an exponential fall. The decay is a rate per second: at 200
    // the level drops to about 37% every 5 ms.
    double env = std::exp(-decay * i / kRate) * std::min(1.0, i / (0.002 * kRate));
    b.add(start + i, static_cast<float>((yHi - yLo) * env * gain));
  }
}

// Adds a note built from a sine and its overtones, the k-th one at 1/k² of the strength, so more
// harmonics brighten the sound without drowning the pitch.
void tone(Buffer& b, double at, double len, double freq, double gain, double decay, int harmonics = 1,
          double attack = 0.004) {
  long start = static_cast<long>(at * kRate), n = static_cast<long>(len * kRate);
  for (long i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double v = 0;
    for (int k = 1; k <= harmonics; ++k) v += std::sin(2 * M_PI * freq * k * t) / (k * k);
    // Attack, decay and a release over the last 10 ms. A 0.06 s note starts its release at 0.05 s,
    // so it ends near zero however slow the decay.
    double env = std::exp(-decay * t) * std::min(1.0, t / attack) * std::min(1.0, (len - t) / 0.01);
    b.add(start + i, static_cast<float>(v * env * gain));
  }
}

// Levels the whole mix, so the gains used by the sounds matter only relative to each other. Ring
// buffers get no edge fade, as it would be heard as a dip at every loop point.
std::vector<float> finish(Buffer& b, float peak = 0.85f) {
  normalise(b.data, peak);
  if (!b.loop) fadeEdges(b.data, kRate, 0.002);
  return b.data;
}

std::vector<float> click() {
  Buffer b(0.09);
  // Each sound has its own fixed seed, so its noise repeats from run to run and changing one sound
  // leaves the others alone.
  Rng r(1);
  tone(b, 0, 0.06, 1400, 0.8, 70, 2, 0.001);
  noiseBurst(b, r, 0, 0.02, 0.5, 2000, 9000, 200);
  return finish(b, 0.8f);
}

std::vector<float> cameraShutter() {
  Buffer b(0.35);
  Rng r(2);
  noiseBurst(b, r, 0.0, 0.06, 1.0, 800, 7000, 60);
  tone(b, 0.0, 0.05, 600, 0.4, 80, 3, 0.001);
  noiseBurst(b, r, 0.12, 0.09, 0.9, 600, 5000, 45);
  tone(b, 0.12, 0.06, 420, 0.35, 70, 3, 0.001);
  return finish(b);
}

std::vector<float> clapping() {
  Buffer b(2.4);
  Rng r(3);
  // A small crowd: many hands, each clapping at its own steady pace.
  for (int hand = 0; hand < 9; ++hand) {
    double period = r.uniform(0.16, 0.24), t = r.uniform(0, 0.15);
    while (t < 2.1) {
      // The applause thins out from 1.6 s on: at 1.85 s the factor is 0.25 / 0.5 = 0.5, and it
      // nears zero at 2.1 s.
      double g = r.uniform(0.5, 1.0) * (t > 1.6 ? (2.1 - t) / 0.5 : 1.0);
      noiseBurst(b, r, t, 0.05, g, r.uniform(700, 1100), r.uniform(2500, 4000), 90);
      t += period * r.uniform(0.92, 1.08);
    }
  }
  return finish(b);
}

std::vector<float> sprinkle() {
  Buffer b(1.3);
  Rng r(4);
  // A rising glitter of bell tones.
  const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0, 2637.0, 3136.0, 2093.0, 3520.0};
  // Notes start every 0.07 s but ring for 0.6 s, so they overlap. The last one ends at 1.09 s,
  // inside the buffer.
  for (int i = 0; i < 8; ++i) tone(b, i * 0.07, 0.6, notes[i], 0.5, 7, 3, 0.002);
  for (int i = 0; i < 20; ++i) tone(b, r.uniform(0, 0.8), 0.2, r.uniform(3000, 6000), 0.12, 25, 1, 0.001);
  return finish(b);
}

std::vector<float> shower() {
  Buffer b(1.6);
  Rng r(5);
  // Two squirts of a spray bottle.
  noiseBurst(b, r, 0.0, 0.55, 1.0, 1500, 10000, 3.5);
  noiseBurst(b, r, 0.7, 0.7, 0.9, 1500, 10000, 3.0);
  return finish(b);
}

std::vector<float> cutting() {
  // Two snips per loop of 0.8 s: the blades' scrape and their metallic ring.
  Buffer b(0.8, true);
  Rng r(6);
  for (double t : {0.0, 0.4}) {
    noiseBurst(b, r, t, 0.12, 0.9, 2500, 11000, 30);
    tone(b, t + 0.1, 0.12, 3200, 0.3, 40, 2, 0.001);
    noiseBurst(b, r, t + 0.1, 0.03, 0.7, 1000, 6000, 120);
  }
  return finish(b);
}

std::vector<float> sewingMachine() {
  // Motor hum with a needle knock at 12 stitches a second; 1 s loop, whole periods only.
  Buffer b(1.0, true);
  Rng r(7);
  long n = static_cast<long>(b.data.size());
  for (long i = 0; i < n; ++i) {
    // 96, 192, 288 and 12 Hz each complete whole cycles in the one-second loop. A frequency such
    // as 96.5 would jump at the seam.
    double t = static_cast<double>(i) / kRate;
    double hum = 0.25 * std::sin(2 * M_PI * 96 * t) + 0.12 * std::sin(2 * M_PI * 192 * t) +
                 0.05 * std::sin(2 * M_PI * 288 * t);
    b.add(i, static_cast<float>(hum * (0.8 + 0.2 * std::sin(2 * M_PI * 12 * t))));
  }
  for (int k = 0; k < 12; ++k) {
    noiseBurst(b, r, k / 12.0, 0.025, 0.8, 800, 5000, 150);
    tone(b, k / 12.0, 0.03, 900, 0.25, 120, 2, 0.001);
  }
  return finish(b);
}

// Note number to Hz: 69 is 440 Hz and 12 steps double it, so 72 gives about 523.25 Hz.
double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

std::vector<float> menuMusic() {
  // 8 bars at 120 beats a minute, C major: a bouncy tune over a walking bass and soft drums.
  const double beat = 0.5;
  Buffer b(8 * 4 * beat, true);
  Rng r(8);
  // Melody in eighth notes (0 = rest), two bars per line.
  const int melody[] = {72, 0, 76, 79, 81, 79, 76, 0, 77, 0, 74, 77, 79, 0, 0, 0,
                        76, 0, 79, 84, 83, 81, 79, 0, 81, 79, 77, 76, 74, 0, 0, 0,
                        72, 0, 76, 79, 81, 79, 76, 0, 77, 0, 81, 79, 77, 76, 74, 0,
                        76, 77, 79, 76, 74, 0, 71, 0, 72, 0, 0, 0, 67, 0, 71, 0};
  for (int i = 0; i < 64; ++i) {
    if (!melody[i]) continue;
    // A note is held through the rests after it, up to three eighths in all. The opening 72 has
    // one rest behind it, so it lasts 2 × 0.25 × 0.95 = 0.475 s.
    int len = 1;
    while (i + len < 64 && melody[i + len] == 0 && len < 3) ++len;
    tone(b, i * beat / 2, len * beat / 2 * 0.95, midi(melody[i]), 0.32, 3.0, 4, 0.01);
  }
  // Chords: C, F, G, C / C, F, G7, C, one a bar, as soft pads and a bass line.
  const int roots[] = {48, 53, 55, 48, 48, 53, 55, 48};
  for (int bar = 0; bar < 8; ++bar) {
    int root = roots[bar];
    for (int k = 0; k < 4; ++k) {
      double t = (bar * 4 + k) * beat;
      // The bass plays root, fifth, root, third. For a root of 48 that is 36, 43, 36, 40.
      int bass = root - 12 + (k == 1 ? 7 : k == 3 ? 4 : 0);
      tone(b, t, beat * 0.9, midi(bass), 0.35, 4.0, 2, 0.005);
      // The chord falls on the off-beat, half a beat after the bass note, one octave above the
      // root.
      for (int iv : {0, 4, 7}) tone(b, t + beat / 2, beat * 0.4, midi(root + 12 + iv), 0.06, 6, 2, 0.01);
      // Kick on 1 and 3, a light shaker on every eighth.
      if (k % 2 == 0) tone(b, t, 0.15, 60, 0.5, 25, 1, 0.002);
      noiseBurst(b, r, t, 0.04, 0.12, 5000, 12000, 80);
      noiseBurst(b, r, t + beat / 2, 0.04, 0.08, 5000, 12000, 80);
    }
  }
  return finish(b, 0.8f);
}

}  // namespace

// Queues three tasks: the voice lines, the music and the effects.
void addAudioTasks(TaskList& tasks, const std::string& espeak) {
  struct Line {
    const char* file;
    const char* text;
  };
  static const Line kLines[] = {
      {"welcom_tailor", "Welcome to Mendora! Let's make clothes!"},
      {"select_kid", "Pick a kid!"},
      {"design_shirts", "Let's design shirts!"},
      {"design_pants", "Let's design pants!"},
      {"sound_1", "Amazing!"},
      {"sound_2", "Great job!"},
      {"sound_3", "Wow!"},
      {"sound_4", "Super!"},
      {"sound_5", "Well done!"},
      {"sound_6", "Awesome!"},
  };
  // The path is captured by copy because the task may run after this function has returned. kLines
  // is static, so it needs no capture. A line that fails is reported by speak() and the loop goes
  // on to the next.
  tasks.push_back([espeak](Output& out) {
    for (const Line& l : kLines) speak(espeak, l.text, out.path(std::string("Sounds/") + l.file + ".wav"));
  });
  tasks.push_back([](Output& out) { writeWav(out.path("Sounds/tailor_bgm_loop.wav"), menuMusic(), kRate); });
  tasks.push_back([](Output& out) {
    writeWav(out.path("Sounds/click.wav"), click(), kRate);
    writeWav(out.path("Sounds/camera_shutter.wav"), cameraShutter(), kRate);
    writeWav(out.path("Sounds/clapping.wav"), clapping(), kRate);
    writeWav(out.path("Sounds/sprinkle.wav"), sprinkle(), kRate);
    writeWav(out.path("Sounds/shower.wav"), shower(), kRate);
    writeWav(out.path("Sounds/cutting.wav"), cutting(), kRate);
    writeWav(out.path("Sounds/sewing_machine.wav"), sewingMachine(), kRate);
  });
}

}  // namespace assetgen
