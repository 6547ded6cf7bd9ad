/*
 * Checks how structs with a Reflect method are turned into JSON text and back by ToJson and
 * FromJson. The same Reflect body serves both directions: its strings are the keys, and the order
 * of its calls is the order in the text. Reading is tolerant per field, so a bad value is reported
 * through the error string while the call still succeeds; only text that is not an object makes it
 * fail.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/data/JsonRecord.h"

using namespace vk;

namespace {
struct LevelEntry {
    int absoluteLevelId = 0;
    int levelScore = 0;
    bool isLocked = true;
    bool isAdWatched = false;
    void Reflect(Reflector& r) {
        r.Field("absoluteLevelId", absoluteLevelId);
        r.Field("levelScore", levelScore);
        r.Field("isLocked", isLocked);
        r.Field("isAdWatched", isAdWatched);
    }
};
struct Progress {
    std::vector<LevelEntry> LevelsCompleted;
    void Reflect(Reflector& r) { r.Field("LevelsCompleted", LevelsCompleted); }
};
struct Mixed {
    enum class Mode { Non, Standard, Rocket };
    float volume = 1.0f;
    double playTime = 0.5;
    long long stamp = 0;
    std::string name = "x";
    Mode mode = Mode::Standard;
    std::vector<int> list{1, 2};
    void Reflect(Reflector& r) {
        r.Field("volume", volume);
        r.Field("playTime", playTime);
        r.Field("stamp", stamp);
        r.Field("name", name);
        r.Field("mode", mode);
        r.Field("list", list);
    }
};
}  // namespace

TEST(JsonRecord, WritesFieldsInDeclarationOrderCompactly) {
    Progress p;
    // Fills the entry by position, so this relies on the member order and on LevelEntry staying an
    // aggregate without constructors.
    p.LevelsCompleted.push_back({1, 0, false, false});
    EXPECT_EQ(
        ToJson(p),
        R"({"LevelsCompleted":[{"absoluteLevelId":1,"levelScore":0,"isLocked":false,"isAdWatched":false}]})");
}

TEST(JsonRecord, NumberFormsSurviveARoundTrip) {
    Mixed m;
    m.volume = 1.0f;
    // Too large for 32 bits, so a stamp narrowed to int on the way would not come back equal.
    m.stamp = 1766451600123LL;
    m.mode = Mixed::Mode::Rocket;
    std::string text = ToJson(m);
    EXPECT_EQ(text,
              R"({"volume":1.0,"playTime":0.5,"stamp":1766451600123,"name":"x","mode":2,"list":[1,2]})");
    Mixed back;
    // The default list is already {1, 2}, the value expected below; without clearing it the check
    // would pass even if the list were never read.
    back.list.clear();
    ASSERT_TRUE(FromJson(text, back));
    EXPECT_EQ(back.stamp, m.stamp);
    EXPECT_EQ(back.mode, Mixed::Mode::Rocket);
    EXPECT_EQ(back.list, (std::vector<int>{1, 2}));
}

TEST(JsonRecord, ReadsByNameKeepsDefaultsAndReportsWrongTypes) {
    Mixed m;
    std::string error;
    // Three cases in one text: a wrong type is reported, an unknown key is ignored without a
    // message, and the absent playTime keeps its 0.5.
    ASSERT_TRUE(FromJson(R"({"name":"y","volume":"loud","unknown":3})", m, &error, "profile"));
    EXPECT_EQ(m.name, "y");
    EXPECT_EQ(m.volume, 1.0f) << "a field of the wrong type keeps its value";
    EXPECT_EQ(m.playTime, 0.5);
    EXPECT_EQ(error, "profile: field volume is not a number");
}

TEST(JsonRecord, RejectsTextThatIsNotAnObject) {
    Mixed m;
    std::string error;
    for (const char* bad : {"", "[1,2]", "{\"name\":", "garbage"}) {
        EXPECT_FALSE(FromJson(bad, m, &error, "f")) << bad;
        EXPECT_EQ(error, "f: not a JSON object");
    }
}

namespace {
struct Shapes {
    // The defaults of dir, count and stamp are not zero, so a failed read that resets a field
    // shows up as a change.
    Vector2 dir{1, 1};
    Color tint{};
    int count = 1;
    long long stamp = 2;
    void Reflect(Reflector& r) {
        r.Field("dir", dir);
        r.Field("tint", tint);
        r.Field("count", count);
        r.Field("stamp", stamp);
    }
};
}  // namespace

TEST(JsonRecord, MalformedVectorsColoursAndNumbersAreReportedNotThrown) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The integers probe the limits: 4294967296 is 2^32, which would become 0 if cut to 32 bits,
    // and 18446744073709551615 is 2^64 - 1, above the largest signed 64-bit value.
    const Case cases[] = {
        {R"({"tint":["a",1,2]})", "s: field tint is not a colour"},
        {R"({"tint":{"r":"red"}})", "s: field tint is not a colour"},
        {R"({"dir":{"x":"left"}})", "s: field dir is not a vector"},
        {R"({"dir":[1,2,3]})", "s: field dir is not a vector"},
        {R"({"count":1e20})", "s: field count is not an integer in range"},
        {R"({"count":4294967296})", "s: field count is not an integer in range"},
        {R"({"stamp":18446744073709551615})", "s: field stamp is not an integer in range"},
    };
    for (const Case& c : cases) {
        Shapes s;
        std::string error;
        ASSERT_TRUE(FromJson(c.text, s, &error, "s")) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(s.dir, Vector2(1, 1)) << "a malformed value leaves the field as it was";
        EXPECT_EQ(s.tint, Color{});
        EXPECT_EQ(s.count, 1);
        EXPECT_EQ(s.stamp, 2);
    }
    // The valid counterparts: a vector may be a list of two numbers, and a colour given as three
    // gets an alpha of 1.
    Shapes s;
    ASSERT_TRUE(FromJson(R"({"dir":[3,4],"tint":[0.5,0.5,0.5],"count":-7,"stamp":1766451600123})", s));
    EXPECT_EQ(s.dir, Vector2(3, 4));
    EXPECT_EQ(s.tint, (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(s.count, -7);
    EXPECT_EQ(s.stamp, 1766451600123LL);
}
