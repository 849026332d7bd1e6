/*
 * Exercises particle systems from the description file to the drawn quads. The helpers at the top
 * assemble property lists as text, with compressed and base64 texture data where needed, and the
 * fixture writes them below a scratch resource root from which ParticleSystem::create() loads them
 * by relative name. Some tests check what the reader accepts, refuses and logs, one of them with
 * seeded random damage. Others add a system to the running scene, step frames and examine the
 * quads caught by a RecordingContext. Live object counts guard against leaks, so the cached
 * textures and the autorelease pool matter to the order of steps.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <map>

#include "loom/base/AutoreleasePool.h"
#include "loom/base/Random.h"
#include "loom/nodes/ParticleSystem.h"
#include "loom/nodes/Scene.h"
#include "loom/platform/TextureCache.h"
#include "nodes/NodeTestSupport.h"
#include "platform/PlatformTestSupport.h"
#include "support/DirectorFixture.h"

namespace loom {
namespace {

using test::DirectorFixture;

// Values go in as raw XML without escaping, which lets tests plant comments, CDATA or faulty
// elements. The map sorts the keys, so equal entries give the same bytes, and both the seeded
// mutations and the cut at a fixed length depend on that.
std::string plist(const std::map<std::string, std::string>& entries) {
    std::string body;
    for (const auto& [key, value] : entries) {
        body += "  <key>" + key + "</key>" + value + "\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" + body + "</dict>\n</plist>\n";
}

std::string real(double v) { return "<real>" + std::to_string(v) + "</real>"; }
std::string integer(int v) { return "<integer>" + std::to_string(v) + "</integer>"; }
std::string text(const std::string& s) { return "<string>" + s + "</string>"; }

// Standard base64 with padding: three bytes become four characters. A single byte 4D gives "TQ==",
// and a length divisible by three needs no padding.
std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Packs three bytes into 24 bits. Bytes past the end count as zero, and the characters
        // that would consist only of them are written as '=' below.
        const std::uint32_t n = (bytes[i] << 16) | ((i + 1 < bytes.size() ? bytes[i + 1] : 0) << 8) |
                                (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
    }
    return out;
}

// windowBits 15: zlib, 31: gzip.
std::vector<std::uint8_t> deflateBytes(const std::vector<std::uint8_t>& data, int windowBits) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound() gives the worst case for this stream, so the single Z_FINISH call below can
    // complete without a loop that grows the buffer.
    std::vector<std::uint8_t> out(deflateBound(&stream, data.size()) + 32);
    // The cast is needed because zlib declares next_in without const by default; deflate() only
    // reads from it.
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the buffer down to the bytes actually written, so no zeros trail the compressed stream.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The common keys of a small burst: 50 particles of 0.3 s, emitted at 50 / 0.3 a second.
std::map<std::string, std::string> burst() {
    // Colours, apart from alpha, are the same at start and finish, and the finish size of -1 means
    // "as at the start". Tests can therefore check colour and size without knowing a particle's
    // age.
    return {{"emitterType", real(0)},         {"maxParticles", real(50)},     {"duration", real(-1)},
            {"particleLifespan", real(0.3)},  {"angle", real(90)},            {"angleVariance", real(30)},
            {"speed", real(100)},             {"speedVariance", real(20)},    {"gravityx", real(0)},
            {"gravityy", real(-50)},          {"startParticleSize", real(8)}, {"finishParticleSize", real(-1)},
            {"startColorRed", real(0.2)},     {"startColorGreen", real(0.4)}, {"startColorBlue", real(0.6)},
            {"startColorAlpha", real(1)},     {"finishColorRed", real(0.2)},  {"finishColorGreen", real(0.4)},
            {"finishColorBlue", real(0.6)},   {"finishColorAlpha", real(0)},  {"blendFuncSource", integer(770)},
            {"blendFuncDestination", integer(1)}};
}

// A value `levels` arrays deep.
std::map<std::string, std::string> deep(int levels) {
    auto keys = burst();
    std::string value;
    for (int i = 0; i < levels; ++i) {
        value += "<array>";
    }
    for (int i = 0; i < levels; ++i) {
        value += "</array>";
    }
    keys["deep"] = value;
    return keys;
}

class ParticleSystemTest : public DirectorFixture {
protected:
    // The base goes first because the director is used at the end. FileUtils is reset before the
    // root is set, so nothing from an earlier test is left in it.
    void SetUp() override {
        DirectorFixture::SetUp();
        ASSERT_FALSE(scratch.path().empty());
        FileUtils::getInstance().resetForTests();
        FileUtils::getInstance().setResourceRoot(scratch.file("resources"));
        FileUtils::getInstance().setPopupNotify(false);
        Image image;
        // 4 x 4 pixels of four bytes, all 255: an opaque white square. Its size of 4 is what later
        // tests look for to know this texture was loaded.
        std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
        ASSERT_TRUE(image.initWithRawRGBA(4, 4, pixels));
        pngPath = scratch.file("resources/Particles/spark.png");
        // The directory has to exist before the picture is saved into it.
        std::filesystem::create_directories(scratch.file("resources/Particles"));
        ASSERT_TRUE(image.saveToPNG(pngPath, true));
        scene = Scene::create();
        director()->runWithScene(scene);
        // Gets the scene running before any test adds a system to it or counts live objects.
        step();
    }
    // Undoes SetUp in reverse: textures and file settings are shared by the whole process and
    // would otherwise reach the next test.
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().resetForTests();
        DirectorFixture::TearDown();
    }
    // The file lands under the resource root, so it is loaded as "Particles/" plus the name.
    // Writing the same name again replaces the earlier content.
    void writePlist(const std::string& name, const std::string& content) {
        scratch.write("resources/Particles/" + name, content);
    }
    // Much the same burst as burst(), built directly so that no file is involved. Unlike the
    // file's version it varies the start size, which gives the seed test one more random value to
    // compare.
    static ParticleConfig burstConfig() {
        ParticleConfig c;
        c.maxParticles = 50;
        c.lifespan = 0.3f;
        c.angle = 90;
        c.angleVariance = 30;
        c.speed = 100;
        c.speedVariance = 20;
        c.startSize = 8;
        c.startSizeVariance = 2;
        return c;
    }

    testing::ScratchDirectory scratch;
    std::string pngPath;
    // Not owned here; the director keeps the scene while it runs.
    Scene* scene = nullptr;
};

TEST_F(ParticleSystemTest, ReadsTheDescriptionAndItsTextureBesideIt) {
    auto keys = burst();
    // A bare file name: the picture lies beside the description, not at the resource root.
    keys["textureFileName"] = text("spark.png");
    writePlist("burst.plist", plist(keys));
    ParticleSystem* system = ParticleSystem::create("Particles/burst.plist");
    ASSERT_NE(system, nullptr);
    const ParticleConfig& c = system->getConfig();
    EXPECT_EQ(c.mode, EmitterMode::Gravity);
    EXPECT_EQ(system->getTotalParticles(), 50u);
    // The file states no rate. It follows from the count and the lifespan: 50 / 0.3, about 167 a
    // second, which keeps roughly 50 particles alive.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 50.0f / 0.3f);
    EXPECT_FLOAT_EQ(c.gravity.y, -50.0f);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.4f);
    EXPECT_FLOAT_EQ(c.finishColor.a, 0.0f);
    EXPECT_EQ(c.finishSize, ParticleConfig::kSizeEqualToStart);
    EXPECT_EQ(c.blend, BlendMode::Additive);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelWidth(), 4);

    // Drawn: one quad per live particle, with the start colour, the file's blend, the texture.
    scene->addChild(system);
    step(6);
    // Fatal, because the first quad is read below and there must be one.
    ASSERT_GT(system->getParticleCount(), 0u);
    test::RecordingContext context;
    system->visit(context, AffineTransform::identity(), 1.0f);
    ASSERT_EQ(context.quads.size(), system->getParticleCount());
    const test::DrawnQuad& q = context.quads[0];
    EXPECT_EQ(q.texture, system->getTexture());
    EXPECT_EQ(q.blend, BlendMode::Additive);
    // Blue is 0.6 at both ends of a particle's life, so the value holds at any age. Alpha fades
    // from 1 to 0 and could not be compared this way.
    EXPECT_FLOAT_EQ(q.color.b, 0.6f);
    EXPECT_NEAR(q.maxX() - q.minX(), 8.0f, 1e-3f);
    // Holds for a whole life: the slowest, most slanted particle starts upward at about 80 *
    // sin(60) = 69 a second, and 0.3 s of gravity at -50 takes only 15 of that.
    EXPECT_GT(q.centre().y, 0.0f);  // flying upward
}

TEST_F(ParticleSystemTest, BlendFactorsMapToModes) {
    // In these pairs the destination factor decides: 771 gives Alpha and 1 gives Additive, with
    // either source.
    const struct {
        int source, destination;
        BlendMode mode;
    } cases[] = {{.source = 1, .destination = 771, .mode = BlendMode::Alpha},
                 {.source = 770, .destination = 771, .mode = BlendMode::Alpha},
                 {.source = 770, .destination = 1, .mode = BlendMode::Additive},
                 {.source = 1, .destination = 1, .mode = BlendMode::Additive}};
    for (const auto& c : cases) {
        auto keys = burst();
        keys["blendFuncSource"] = integer(c.source);
        keys["blendFuncDestination"] = integer(c.destination);
        // The same name is reused in each round, so this also needs create() to read the file
        // afresh instead of keeping the first description.
        writePlist("blend.plist", plist(keys));
        ParticleSystem* system = ParticleSystem::create("Particles/blend.plist");
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getBlendMode(), c.mode) << c.source << "/" << c.destination;
    }
}

TEST_F(ParticleSystemTest, EmbeddedTextureDataPlainZlibOrGzip) {
    // Built in a lambda so that the bytes can be converted to a vector and still be const.
    const std::vector<std::uint8_t> png = [this] {
        const std::string bytes = testing::readBytes(pngPath);
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }();
    const std::vector<std::uint8_t> payloads[] = {png, deflateBytes(png, 15), deflateBytes(png, 31)};
    int n = 0;
    for (const auto& payload : payloads) {
        auto keys = burst();
        // Names a picture that does not exist, so a texture can come only from the embedded data.
        keys["textureFileName"] = text("not-shipped.png");
        keys["textureImageData"] = text(base64(payload));
        // A new name in each round, so that no payload can be answered by something kept from the
        // one before it.
        const std::string name = "embedded" + std::to_string(n++) + ".plist";
        writePlist(name, plist(keys));
        ParticleSystem* system = ParticleSystem::create("Particles/" + name);
        ASSERT_NE(system, nullptr);
        ASSERT_NE(system->getTexture(), nullptr) << name;
        EXPECT_EQ(system->getTexture()->getPixelHeight(), 4);
    }
    // Broken data leaves the system without a texture, said in the log, rather than failing it.
    testing::LogCapture logs;
    auto keys = burst();
    // 40 base64 characters are a whole number of groups and decode cleanly to 30 bytes. What is
    // broken is the gzip stream inside, which ends early.
    keys["textureImageData"] = text(base64(deflateBytes(png, 31)).substr(0, 40));
    writePlist("broken-data.plist", plist(keys));
    ParticleSystem* system = ParticleSystem::create("Particles/broken-data.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTexture(), nullptr);
    EXPECT_EQ(logs.countContaining("has no usable texture"), 1u);
}

TEST_F(ParticleSystemTest, TextIsPutTogetherFromReferencesCdataAndCommentsAsXmlSays) {
    auto keys = burst();
    // The entry added next spells the same key with a reference, so the plain one has to go or the
    // dictionary would hold "speed" twice.
    keys.erase("speed");
    // &#101; is "e" and &#x30; is "0", so this reads as speed = 100.
    keys["sp&#101;ed"] = "<real>1&#x30;0</real>";
    // The comment splits the digits, but the text on both sides joins to " 40 ", and the blanks
    // around the number are ignored. 40 differs from burst()'s 50, so a default cannot pass for
    // it.
    keys["maxParticles"] = "<real> 4<!-- four... -->0 </real>";
    // A CDATA section, plain text and two references, &#46; for "." and &#x6E; for "n", join to
    // "spark.png".
    keys["textureFileName"] = "<string><![CDATA[spa]]>rk&#46;p&#x6E;g</string>";
    // A comment between the entries is not an entry.
    keys["angle"] = "<!-- up --><real>90</real>";
    writePlist("assembled.plist", plist(keys));
    ParticleSystem* system = ParticleSystem::create("Particles/assembled.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 40u);
    EXPECT_FLOAT_EQ(system->getConfig().speed, 100.0f);
    EXPECT_FLOAT_EQ(system->getConfig().angle, 90.0f);
    ASSERT_NE(system->getTexture(), nullptr);  // "spark.png", found beside the file
}

// Mutations of a good description: each one either loads or answers null with a line naming
// the file, and leaves nothing behind. Fixed seed, so a failure repeats.
TEST_F(ParticleSystemTest, MutatedDescriptionsNeverCrashOrLeak) {
    auto keys = burst();
    keys["textureFileName"] = text("spark.png");
    // Adds nested containers and an entity reference, so the mutations also hit the code that
    // skips unknown values.
    keys["extra"] = "<dict><key>a</key><array><real>1</real><string>x &amp; y</string></array></dict>";
    const std::string good = plist(keys);
    // Characters that mean something in XML, and a NUL. The NUL is appended as a char because
    // building the string from a literal would stop before it; size() then counts it among the
    // choices.
    const std::string significant = std::string("<>/&;#![]-?\"'= x") + '\0';
    Random random(20240607);
    int loaded = 0;
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        std::string doc = good;
        const int edits = 1 + static_cast<int>(random.uniform(4));
        // Erasing can empty a document, and then there is no position left to pick, so the edits
        // stop.
        for (int e = 0; e < edits && !doc.empty(); ++e) {
            // Always below the current size, so each edit starts inside the document. The span of
            // 1 to 12 may run past the end, where erase() and substr() simply stop.
            const std::size_t at = random.uniform(static_cast<std::uint32_t>(doc.size()));
            const std::size_t span = 1 + random.uniform(12);
            // Four kinds of damage: a piece lost, a piece doubled, a markup character slipped in,
            // or one byte replaced by any value.
            switch (random.uniform(4)) {
                case 0: doc.erase(at, span); break;
                case 1: doc.insert(at, doc.substr(at, span)); break;
                case 2: doc.insert(at, 1, significant[random.uniform(significant.size())]); break;
                default: doc[at] = static_cast<char>(random.uniform(256)); break;
            }
        }
        writePlist("fuzz.plist", doc);
        // A fresh capture per round, so the count of 1 below refers to this document alone.
        testing::LogCapture logs;
        const auto before = Ref::liveCount();
        ParticleSystem* system = ParticleSystem::create("Particles/fuzz.plist");
        if (system == nullptr) {
            ++refused;
            EXPECT_EQ(logs.countContaining("Particles/fuzz.plist"), 1u) << "round " << round;
            // Compared before the pool is drained: a refused description must not even leave an
            // object waiting there.
            EXPECT_EQ(Ref::liveCount(), before) << "round " << round;
        } else {
            ++loaded;
            // A mutation may change maxParticles and still load, so the number cannot be
            // predicted, only bounded.
            EXPECT_LE(system->getTotalParticles(), ParticleConfig::kMaxParticles) << "round " << round;
        }
        // Drops the loaded system first, then the cached textures, so the next round's live count
        // does not include leftovers of this one.
        AutoreleasePool::current().drain();
        TextureCache::getInstance().removeAllTextures();
    }
    // Both ways were taken, so the mutations reach the reader's checks and its success.
    EXPECT_GT(loaded, 20);
    EXPECT_GT(refused, 20);
}

TEST_F(ParticleSystemTest, MalformedDescriptionsAnswerNullAndSayWhy) {
    auto bad = burst();
    bad["speed"] = "<real>fast</real>";
    auto noMax = burst();
    noMax.erase("maxParticles");
    auto badMode = burst();
    badMode["emitterType"] = real(7);
    // Finite as a double, infinite as the emitter's float.
    auto beyondFloat = burst();
    // A float ends near 3.4e38. The number parses well as a double and has to be refused when it
    // is narrowed.
    beyondFloat["speed"] = "<real>1e300</real>";
    auto nested = burst();
    // Well formed but of no use to an emitter. It must be skipped as a whole and the rest loaded.
    nested["extra"] = "<dict><key>a</key><array><real>1</real><string>x</string></array></dict>";
    // The rows with loads = true mark the limits of the strictness: unknown nested values are
    // skipped, and a bare dict works without the plist element around it. The cut at 300
    // characters falls among the entries, before the dict closes. The "nul-byte" string passes its
    // length, 7, because it starts with a NUL and would otherwise be empty.
    const struct {
        const char* name;
        std::string content;
        bool loads;
    } cases[] = {
        {.name = "empty", .content = "", .loads = false},
        {.name = "prose", .content = "particles, please", .loads = false},
        {.name = "truncated", .content = plist(burst()).substr(0, 300), .loads = false},
        {.name = "array-root",
         .content = "<plist version=\"1.0\"><array><real>1</real></array></plist>",
         .loads = false},
        {.name = "mismatched",
         .content = "<plist><dict><key>maxParticles</key><real>5</integer></dict></plist>",
         .loads = false},
        {.name = "bad-number", .content = plist(bad), .loads = false},
        {.name = "no-max", .content = plist(noMax), .loads = false},
        {.name = "bad-mode", .content = plist(badMode), .loads = false},
        {.name = "beyond-float", .content = plist(beyondFloat), .loads = false},
        {.name = "unknown-entity",
         .content = "<plist><dict><key>a&bogus;</key><real>1</real></dict></plist>",
         .loads = false},
        {.name = "nested-skipped", .content = plist(nested), .loads = true},
        {.name = "dict-root", .content = "<dict><key>maxParticles</key><real>5</real></dict>", .loads = true},
        {.name = "two-roots", .content = plist(burst()) + "<dict/>", .loads = false},
        {.name = "text-after", .content = plist(burst()) + "trailing", .loads = false},
        {.name = "nul-byte", .content = plist(burst()) + std::string("\0<dict>", 7), .loads = false},
        {.name = "key-without-value",
         .content = "<plist><dict><key>maxParticles</key></dict></plist>",
         .loads = false},
        {.name = "element-in-key",
         .content = "<dict><key>max<b/>Particles</key><real>5</real></dict>",
         .loads = false},
        {.name = "text-between-keys",
         .content = "<dict>loose<key>maxParticles</key><real>5</real></dict>",
         .loads = false},
        {.name = "null-character-reference",
         .content = "<dict><key>maxParticles&#0;</key><real>5</real></dict>",
         .loads = false},
        {.name = "bad-character-reference",
         .content = "<dict><key>maxParticles&#xZZ;</key><real>5</real></dict>",
         .loads = false},
        {.name = "deeper-than-a-description", .content = plist(deep(40)), .loads = false},
        {.name = "deeper-than-the-parser-goes", .content = plist(deep(5000)), .loads = false},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.name) + ".plist";
        writePlist(name, c.content);
        testing::LogCapture logs;
        const auto before = Ref::liveCount();
        ParticleSystem* system = ParticleSystem::create("Particles/" + name);
        EXPECT_EQ(system != nullptr, c.loads) << c.name;
        if (!c.loads) {
            // No drain is needed before this check, because a refusal must leave nothing in the
            // pool either. Loaded systems are exempt: they are still alive there.
            EXPECT_EQ(Ref::liveCount(), before) << c.name;
            // Exactly one line names the file: silence would hide the cause, and more would mean
            // that several layers report the same failure.
            EXPECT_EQ(logs.countContaining("Particles/" + name), 1u) << c.name;
        }
    }
    EXPECT_EQ(ParticleSystem::create("Particles/missing.plist"), nullptr);
}

TEST_F(ParticleSystemTest, StopsAfterItsDurationAndRemovesItselfWhenTheLastParticleDies) {
    // Taken with the scene already running, so it covers what the fixture itself keeps alive.
    const auto baseline = Ref::liveCount();
    {
        Node* parent = Node::create();
        scene->addChild(parent);
        // Without a texture: emission, ageing and removal have to work for a system that has none.
        ParticleSystem* system = ParticleSystem::create(burstConfig(), nullptr);
        ASSERT_NE(system, nullptr);
        system->setDuration(0.5f);
        system->setAutoRemoveOnFinish(true);
        parent->addChild(system);
        // 0.45 s is still short of the 0.5 s duration; the five frames that follow carry it past
        // the end.
        stepSeconds(0.45);
        EXPECT_TRUE(system->isActive());
        step(5);
        EXPECT_FALSE(system->isActive());
        const std::size_t left = system->getParticleCount();
        // Ending emission does not kill what is in the air. Particles emitted near the end still
        // have most of their 0.3 s to live.
        EXPECT_GT(left, 0u);
        step();
        EXPECT_LE(system->getParticleCount(), left);  // nothing new
        EXPECT_EQ(parent->getChildrenCount(), 1u);
        // Longer than one lifespan, so the last particle has died and the system has removed
        // itself. `system` may be gone from here on, so only the parent is asked.
        stepSeconds(0.35);
        EXPECT_EQ(parent->getChildrenCount(), 0u);
        parent->removeFromParent();
    }
    // Frames drain the autorelease pool, which may still hold references to the parent and the
    // system.
    step(2);
    EXPECT_EQ(Ref::liveCount(), baseline);
}

TEST_F(ParticleSystemTest, ASeedRepeatsARunAndAnotherSeedDoesNot) {
    const auto run = [this](std::uint64_t seed) {
        // Seeding comes before creation, so any random value the system draws, from its first step
        // on, belongs to the repeatable run.
        seedRandom(seed);
        ParticleSystem* system = ParticleSystem::create(burstConfig(), test::solidTexture("test:particle", 2, 2));
        scene->addChild(system);
        step(12);
        test::RecordingContext context;
        system->visit(context, AffineTransform::identity(), 1.0f);
        // Otherwise this system would keep running during the next run and take numbers from the
        // same generator, shifting the sequence there.
        system->removeFromParent();
        std::vector<float> trace;
        for (const auto& q : context.quads) {
            // Three numbers per particle, in drawing order: centre x, centre y and width. They
            // cover direction, speed and size.
            trace.push_back(q.centre().x);
            trace.push_back(q.centre().y);
            trace.push_back(q.maxX() - q.minX());
        }
        return trace;
    };
    const std::vector<float> first = run(7);
    // Two empty traces would be equal as well, so there must be something to compare.
    ASSERT_FALSE(first.empty());
    // Exact float equality is intended: the same seed and the same steps must repeat the same
    // arithmetic.
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ParticleSystemTest, LiveParticlesStayWhereTheyWereEmittedAndRotateAsGiven) {
    ParticleConfig c;
    // With a single particle, the one quad drawn later is certain to be the one emitted before the
    // move.
    c.maxParticles = 1;
    c.lifespan = 10.0f;
    c.startSize = 10.0f;
    c.rotationStart = c.rotationEnd = 90.0f;
    ParticleSystem* system = ParticleSystem::create(c, test::solidTexture("test:particle", 2, 2));
    system->setEmissionRate(1000.0f);  // the file's rate would wait 10 s for the first one
    system->setPosition(100, 100);
    scene->addChild(system);
    step(3);
    ASSERT_EQ(system->getParticleCount(), 1u);
    // Moves the emitter 30 to the right after the particle was born. If particles were carried
    // along, the drawn centre would stay at 0.
    system->setPosition(130, 100);
    step();
    test::RecordingContext context;
    system->visit(context, AffineTransform::identity(), 1.0f);
    ASSERT_EQ(context.quads.size(), 1u);
    const test::DrawnQuad& q = context.quads[0];
    // Still at (100, 100) in the parent, so 30 to the left of the emitter.
    EXPECT_NEAR(q.centre().x, -30.0f, 1e-3f);
    EXPECT_NEAR(q.centre().y, 0.0f, 1e-3f);
    // A quarter turn clockwise takes the bottom-left corner to the top-left.
    EXPECT_NEAR(q.quad.corners[0].x - q.centre().x, -5.0f, 1e-3f);
    // Relative to the centre the bottom-left corner is (-5, -5). A clockwise quarter turn maps (x,
    // y) to (y, -x), which gives (-5, 5).
    EXPECT_NEAR(q.quad.corners[0].y - q.centre().y, 5.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, RadiusModeCirclesTheSourceBetweenItsRadii) {
    ParticleConfig c;
    c.mode = EmitterMode::Radius;
    c.maxParticles = 20;
    c.lifespan = 1.0f;
    c.startSize = 4.0f;
    c.maxRadius = 50.0f;
    c.minRadius = 10.0f;
    c.rotatePerSecond = 180.0f;
    // 180 to either side spreads the starting angles over the full circle, so the distance is
    // tested in all directions.
    c.angleVariance = 180.0f;
    ParticleSystem* system = ParticleSystem::create(c, test::solidTexture("test:particle", 2, 2));
    scene->addChild(system);
    step(40);
    test::RecordingContext context;
    system->visit(context, AffineTransform::identity(), 1.0f);
    // The loop below would pass without checking anything if no particle were drawn.
    ASSERT_FALSE(context.quads.empty());
    for (const auto& q : context.quads) {
        // The quads are relative to the emitter, so the length of the centre is the distance from
        // the source. Turning changes the angle only; the distance must stay between 10 and 50,
        // give or take rounding.
        const float r = q.centre().length();
        EXPECT_GE(r, 10.0f - 1e-3f);
        EXPECT_LE(r, 50.0f + 1e-3f);
    }
}

}  // namespace
}  // namespace loom
