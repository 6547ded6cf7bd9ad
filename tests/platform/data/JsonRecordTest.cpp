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
    p.LevelsCompleted.push_back({1, 0, false, false});
    EXPECT_EQ(ToJson(p),
              R"({"LevelsCompleted":[{"absoluteLevelId":1,"levelScore":0,"isLocked":false,"isAdWatched":false}]})");
}

TEST(JsonRecord, NumberFormsSurviveARoundTrip) {
    Mixed m;
    m.volume = 1.0f;
    m.stamp = 1766451600123LL;
    m.mode = Mixed::Mode::Rocket;
    std::string text = ToJson(m);
    EXPECT_EQ(text, R"({"volume":1.0,"playTime":0.5,"stamp":1766451600123,"name":"x","mode":2,"list":[1,2]})");
    Mixed back;
    back.list.clear();
    ASSERT_TRUE(FromJson(text, back));
    EXPECT_EQ(back.stamp, m.stamp);
    EXPECT_EQ(back.mode, Mixed::Mode::Rocket);
    EXPECT_EQ(back.list, (std::vector<int>{1, 2}));
}

TEST(JsonRecord, ReadsByNameKeepsDefaultsAndReportsWrongTypes) {
    Mixed m;
    std::string error;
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
