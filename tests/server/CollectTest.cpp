/*
 * Checks how the server takes analytics hits, one per request through /collect or one per line
 * through /batch. Tests build hits from a shared valid base, send them, and read the stored rows
 * back as joined text or as a count. Together they cover decoding, refusal of a whole request for
 * one bad hit, and the removal of old hits.
 */
#include <string>
#include <vector>

#include "ServerFixture.h"

namespace bwserver::test {
namespace {

class CollectTest : public ServerFixture {
  protected:
    // Extra fields are appended, not substituted, so naming a base field sends it twice:
    // Hit({{"tid", "UA-2"}}) carries two tid values. A test that needs a different base value
    // alone has to write out the full list.
    static Fields Hit(Fields extra = {}) {
        Fields fields = {{"v", "1"}, {"t", "event"}, {"tid", "UA-1-1"}, {"cid", "device-1"}};
        fields.insert(fields.end(), extra.begin(), extra.end());
        return fields;
    }
    // Each hit row as "type|client|version|screen|category|action".
    std::vector<std::string> StoredHits() {
        // Joining with a NULL would make the whole row NULL, so the expected texts also show that
        // absent fields are stored as empty strings.
        return Column(
            "SELECT hit_type || '|' || client_id || '|' || app_version || '|' || screen_name || "
            "'|' || event_category || '|' || event_action FROM analytics_hits ORDER BY id");
    }
};

TEST_F(CollectTest, HitsAreStoredWithTheGamesSecondEscapingUndone) {
    // The game escapes cid, cd, ec and ea once before the form encoding.
    Answer screen = Post("/collect", {{"v", "1"},
                                      {"t", "screenview"},
                                      {"tid", "UA-1-1"},
                                      {"cid", "device%201"},
                                      {"av", "1.4.2"},
                                      {"cd", "%E3%82%BF%E3%82%A4%E3%83%88%E3%83%AB"}});
    ASSERT_TRUE(screen.Ok()) << screen.body;
    EXPECT_EQ(screen.json["hits"], 1);
    // The CRLF and the blank line at the end must not count as hits or leak into values. The lone
    // % in 100% is no valid escape, so the second unescaping leaves it as it is.
    const std::string batch = Encode(Hit({{"ec", "Click"}, {"ea", "Title%2FStageSelect"}})) + "\n" +
                              Encode(Hit({{"ec", "Ad"}, {"ea", "100%"}})) + "\r\n\n";
    Answer two = PostRaw("/batch", batch, "text/plain");
    ASSERT_TRUE(two.Ok()) << two.body;
    EXPECT_EQ(two.json["hits"], 2);
    EXPECT_EQ(StoredHits(), (std::vector<std::string>{"screenview|device 1|1.4.2|タイトル||",
                                                      "event|device-1|||Click|Title/StageSelect",
                                                      "event|device-1|||Ad|100%"}));
}

TEST_F(CollectTest, ABadHitIsRefusedWith400AndNothingOfItsRequestIsStored) {
    auto without = [](const std::string& name) {
        Fields fields = Hit();
        std::erase_if(fields, [&](const auto& field) { return field.first == name; });
        return Encode(fields);
    };
    // Each of the 21 lines is valid alone, so the refusal can only come from their number.
    std::string many;
    for (int i = 0; i < 21; ++i) many += Encode(Hit()) + "\n";
    struct Case {
        std::string path;
        std::string body;
        int status = 400;
        std::string type = "application/x-www-form-urlencoded";
    };
    // The last row puts a good hit before a bad one, so the final count of zero shows that a batch
    // is stored whole or not at all.
    const std::vector<Case> cases = {
        {"/collect", without("v")},
        {"/collect", without("t")},
        {"/collect", without("tid")},
        {"/collect", without("cid")},
        {"/collect", Encode({{"v", "2"}, {"t", "event"}, {"tid", "UA-1-1"}, {"cid", "c"}})},
        {"/collect", Encode({{"v", "1"}, {"t", "purchase"}, {"tid", "UA-1-1"}, {"cid", "c"}})},
        {"/collect", Encode({{"v", "1"}, {"t", "event"}, {"tid", ""}, {"cid", "c"}})},
        {"/collect", Encode(Hit({{"cd", std::string(2049, 'x')}}))},
        {"/collect", Encode(Hit({{"zz", std::string(8200, 'x')}})), 400, "text/plain"},
        // The HTTP layer itself refuses form bodies over the protocol's 8 KiB.
        {"/collect", Encode(Hit({{"zz", std::string(8200, 'x')}})), 413},
        {"/collect", Encode(Hit({{"tid", "UA-2"}}))},
        {"/collect", Encode(Hit()) + "&cd=%ZZ"},
        {"/collect", Encode(Hit({{"ea", "line\nbreak"}}))},
        {"/collect", Encode(Hit({{"ev", "-3"}}))},
        {"/collect", Encode(Hit({{"ev", "many"}}))},
        {"/batch", ""},
        {"/batch", many, 400, "text/plain"},
        {"/batch", Encode(Hit()) + "\n" + Encode(Hit({{"t", "nonsense"}}))},
    };
    for (const Case& bad : cases) {
        Answer answer = PostRaw(bad.path, bad.body, bad.type);
        EXPECT_EQ(answer.status, bad.status) << bad.path << " " << bad.body.substr(0, 80);
        EXPECT_FALSE(answer.json.value("error", "").empty());
    }
    EXPECT_EQ(CountRows("analytics_hits"), 0);
}

// When the last hit arrives, the first is 91 days old and the second 31. Only the first is gone,
// so the retention must lie between those ages.
TEST_F(CollectTest, HitsOlderThanTheRetentionAreDroppedAsNewOnesArrive) {
    ASSERT_TRUE(Post("/collect", Hit({{"ea", "old"}})).Ok());
    Advance(60 * 86400);
    ASSERT_TRUE(Post("/collect", Hit({{"ea", "middle"}})).Ok());
    Advance(31 * 86400);
    ASSERT_TRUE(Post("/collect", Hit({{"ea", "new"}})).Ok());
    EXPECT_EQ(StoredHits(), (std::vector<std::string>{"event|device-1||||middle", "event|device-1||||new"}));
}

}  // namespace
}  // namespace bwserver::test
