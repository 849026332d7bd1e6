#include <gtest/gtest.h>

#include <string>

#include "loom/platform/HttpAccess.h"

namespace {

using loom::NetworkAccess;

// Which URLs each access lets through. Loopback must hold for the host libcurl would connect
// to, not for how the URL starts.
TEST(HttpAccessTest, EachAccessLetsThroughExactlyItsAddresses) {
    struct Case {
        const char* url;
        bool loopback;  // allowed under Loopback
        bool all;       // allowed under All
    };
    const Case cases[] = {
        {.url = "http://127.0.0.1:8080/rest/game/impl", .loopback = true, .all = true},
        {.url = "https://127.255.3.4/", .loopback = true, .all = true},
        {.url = "http://[::1]:9/x", .loopback = true, .all = true},
        {.url = "http://[0:0:0:0:0:0:0:1]/", .loopback = true, .all = true},
        {.url = "http://localhost/", .loopback = true, .all = true},
        {.url = "HTTP://LOCALHOST:99/", .loopback = true, .all = true},
        {.url = "http://user:secret@127.0.0.1/", .loopback = true, .all = true},
        // Spellings libcurl reads as 127.0.0.1, and connects to as such.
        {.url = "http://0x7f.1/", .loopback = true, .all = true},
        {.url = "http://2130706433/", .loopback = true, .all = true},
        // Look like loopback, are not.
        {.url = "http://127.0.0.1@example.org/", .loopback = false, .all = true},
        {.url = "http://127.0.0.1\\@example.org/", .loopback = false, .all = true},
        {.url = "http://127.0.0.1.example.org/", .loopback = false, .all = true},
        {.url = "http://localhost.example.org/", .loopback = false, .all = true},
        {.url = "http://localhost./", .loopback = false, .all = true},
        {.url = "http://sub.localhost/", .loopback = false, .all = true},
        {.url = "http://128.0.0.1/", .loopback = false, .all = true},
        {.url = "http://10.0.0.1/", .loopback = false, .all = true},
        {.url = "http://[::2]/", .loopback = false, .all = true},
        {.url = "http://[::ffff:127.0.0.1]/", .loopback = false, .all = true},
        {.url = "https://service.invalid/rest/game/impl/key", .loopback = false, .all = true},
        // Not http or https, or not a URL at all: refused whatever the access.
        {.url = "ftp://127.0.0.1/", .loopback = false, .all = false},
        {.url = "file:///etc/hostname", .loopback = false, .all = false},
        {.url = "127.0.0.1/x", .loopback = false, .all = false},
        {.url = "//127.0.0.1/", .loopback = false, .all = false},
        {.url = "http://127.0.0.1:99999/", .loopback = false, .all = false},
        {.url = "http://[::1/", .loopback = false, .all = false},
        {.url = "http://127.0.0.1/\n", .loopback = false, .all = false},
        {.url = " http://127.0.0.1/", .loopback = false, .all = false},
        {.url = "not a url", .loopback = false, .all = false},
        {.url = "", .loopback = false, .all = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(loom::networkAccessRefusal(c.url, NetworkAccess::Loopback).empty(), c.loopback);
        EXPECT_EQ(loom::networkAccessRefusal(c.url, NetworkAccess::All).empty(), c.all);
        EXPECT_FALSE(loom::networkAccessRefusal(c.url, NetworkAccess::None).empty());
    }
    EXPECT_FALSE(loom::networkAccessRefusal(std::string("http://127.0.0.1/\0.example.org", 30),
                                            NetworkAccess::Loopback).empty());
}

TEST(HttpAccessTest, RefusalsSayWhyAndNeverRepeatThePathOrTheUserinfo) {
    const std::string key = "0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9";
    struct Case {
        std::string url;
        NetworkAccess access;
        std::string reason;
    };
    const Case cases[] = {
        {.url = "http://127.0.0.1/rest/game/impl/" + key,
         .access = NetworkAccess::None,
         .reason = "refused: the host allows no network transfer (the network is off)"},
        {.url = "https://user:" + key + "@service.invalid/rest/game/impl/" + key,
         .access = NetworkAccess::Loopback,
         .reason = "refused: the host allows only loopback addresses, and service.invalid is not one"},
        {.url = "ftp://127.0.0.1/" + key,
         .access = NetworkAccess::All,
         .reason = "refused: not a well-formed http or https URL"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(loom::networkAccessRefusal(c.url, c.access), c.reason);
    }
}

TEST(HttpAccessTest, UrlPartsAreTheOnesTheTransferUses) {
    const auto parts = loom::parseHttpUrl("HTTPS://user@[::1]/x?y#z");
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->scheme, "https");
    EXPECT_EQ(parts->host, "[::1]");
    EXPECT_EQ(parts->port, 443);
    const auto withPort = loom::parseHttpUrl("http://127.0.0.1:8080");
    ASSERT_TRUE(withPort.has_value());
    EXPECT_EQ(withPort->port, 8080);
    EXPECT_TRUE(loom::isLoopbackHost("127.0.0.1"));
    EXPECT_FALSE(loom::isLoopbackHost("127.0.0.01"));  // only the form libcurl writes back
    EXPECT_FALSE(loom::isLoopbackHost("127.0.0"));
    EXPECT_FALSE(loom::isLoopbackHost("127.0.0.1.2"));
    EXPECT_FALSE(loom::isLoopbackHost("127.0.0.256"));
}

}  // namespace
