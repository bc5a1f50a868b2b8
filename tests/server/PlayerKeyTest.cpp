/*
 * Checks that player keys are stored only as digests and that the secret behind them survives
 * restarts. The tests stop the server, alter its database or the key file beside it, and start it
 * again to see whether it migrates, refuses or accepts.
 */
#include <sys/stat.h>

#include <fstream>

#include "ServerFixture.h"

namespace bwserver::test {
namespace {

class ServerPlayerKeyTest : public ServerFixture {
  protected:
    Answer Login(const std::string& id) {
        return Post("/User/Login", {{"generateId", id}, {"appVer", "1"}, {"model", "x"}});
    }
    std::string KeyFile() const { return databasePath_ + ".key"; }
};

TEST_F(ServerPlayerKeyTest, OnlyDigestsAreStoredAndTheKeyFileIsTheOwnersAlone) {
    std::string id = RegisterPlayer();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(CountRows("users WHERE generate_id = '" + id + "'"), 0);
    // The prefix "hmac1$" takes 6 of the 70 characters, leaving 64 for the digest.
    EXPECT_EQ(CountRows("users WHERE generate_id LIKE 'hmac1$%' AND length(generate_id) = 70"), 1);
    EXPECT_TRUE(Login(id).Ok());
    EXPECT_EQ(Login(id).json["user"]["generateId"], id);
    struct stat info {};
    ASSERT_EQ(::stat(KeyFile().c_str(), &info), 0);
    // The mask drops the file type bits; 0600 lets only the owner read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ServerPlayerKeyTest, ClearKeysOfAnOlderDatabaseAreDigestedOnStart) {
    std::string id = RegisterPlayer();
    ASSERT_TRUE(SaveBackup(id, "Hana", "5_1").Ok());
    server_.reset();
    // As an older server left it: the key in the clear, no key file yet.
    Execute("UPDATE users SET generate_id = '" + id + "'");
    // With only clear keys stored, a missing file is no obstacle: no digest depends on the old
    // secret.
    std::filesystem::remove(KeyFile());
    server_ = std::make_unique<EmbeddedServer>(Options());
    ASSERT_TRUE(server_->Start());
    EXPECT_EQ(CountRows("users WHERE generate_id = '" + id + "'"), 0);
    Answer restored = Post("/Save/Restore", {{"generate_id", id}});
    ASSERT_TRUE(restored.Ok()) << restored.body;
    EXPECT_EQ(restored.json["data"], "5_1");
}

TEST_F(ServerPlayerKeyTest, AMissingOrWrongKeyRefusesToStartAndTheSettingOverridesTheFile) {
    std::string id = RegisterPlayer();
    server_.reset();
    std::string key;
    std::ifstream(KeyFile()) >> key;
    std::filesystem::remove(KeyFile());
    EXPECT_FALSE(EmbeddedServer(Options()).Start());
    // No new key may be made here, as the stored digests could not be matched with it.
    EXPECT_FALSE(std::filesystem::exists(KeyFile()));
    {
        std::ofstream(KeyFile()) << "not a key\n";
        EXPECT_FALSE(EmbeddedServer(Options()).Start());
        std::filesystem::remove(KeyFile());
    }
    ServerOptions options = Options();
    // No key file exists at this point, so the login below succeeds only through the key given
    // here.
    options.secretKey = key;
    server_ = std::make_unique<EmbeddedServer>(options);
    ASSERT_TRUE(server_->Start());
    EXPECT_TRUE(Login(id).Ok());
}

}  // namespace
}  // namespace bwserver::test
