// The team server's address: VIGIL_RECORDS before the windows' stored setting, and a stored
// setting never holding a password, wherever an address can carry one.
#include <gtest/gtest.h>

#include <cstdlib>

#include "records/Location.h"

namespace {

TEST(TeamAddress, TheEnvironmentComesBeforeTheStoredSetting) {
    std::string error;
    ::unsetenv("VIGIL_RECORDS");
    EXPECT_EQ(records::teamServerAddress(error, "postgresql://db/vigil"), "postgresql://db/vigil");
    EXPECT_EQ(records::teamServerAddress(error, ""), "");
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(records::teamServerAddress(error, "mysql://db"), "");
    EXPECT_FALSE(error.empty());
    error.clear();  // a setting edited by hand to hold a password
    EXPECT_EQ(records::teamServerAddress(error, "postgresql://ivan:s3cret@db/vigil"), "");
    EXPECT_NE(error.find("password file"), std::string::npos);
    ::setenv("VIGIL_RECORDS", "postgres://office/vigil", 1);
    error.clear();
    EXPECT_EQ(records::teamServerAddress(error, "postgresql://db/vigil"),
              "postgres://office/vigil");
    // A password in the variable is refused, not used; the message never repeats it.
    ::setenv("VIGIL_RECORDS", "postgresql://ivan:s3cret@office/vigil", 1);
    EXPECT_EQ(records::teamServerAddress(error, "postgresql://db/vigil"), "");
    EXPECT_NE(error.find("password file"), std::string::npos);
    EXPECT_EQ(error.find("s3cret"), std::string::npos);
    ::unsetenv("VIGIL_RECORDS");
}

TEST(TeamAddress, APasswordIsNeverStorable) {
    for (const char* kept :
         {"postgresql://db/vigil", "postgresql://ivan@db:5433/vigil",
          "postgresql:///vigil?host=/run/postgresql", "postgresql://db/vigil?sslmode=require",
          "postgresql://db/p:ass@word"})  // the colon and "@" are in the database path
        EXPECT_EQ(records::unstorableTeamAddress(kept), "") << kept;
    for (const char* refused :
         {"postgresql://ivan:secret@db/vigil", "postgres://:secret@db/vigil",
          "postgresql://db/vigil?password=secret",
          "postgresql://db/vigil?sslmode=require&PASSWORD=x", "host=db password=secret", ""})
        EXPECT_NE(records::unstorableTeamAddress(refused), "") << refused;
}

}  // namespace
