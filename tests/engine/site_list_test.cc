#include "engine/site_list.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/helpers/files.h"

namespace {

TEST(SiteDomain, TakesTheHostOfADomainOrAUrl) {
  const std::pair<const char*, const char*> cases[] = {
      {"chase.com", "chase.com"},
      {"  WWW.Chase.COM. ", "www.chase.com"},
      {"https://www.chase.com/login?next=/#top", "www.chase.com"},
      {"http://user:secret@Secure.Chase.com:8443", "secure.chase.com"},
      {"chase.com/path@other.com", "chase.com"},
  };
  for (const auto& [site, domain] : cases) EXPECT_EQ(SiteDomain(site), domain) << site;
}

TEST(SiteList, MostSpecificKeyWinsAndExactOnlyKeysMatchThemselves) {
  const SiteList list = SiteList::FromJson(R"({
      "example.com": {"password-rules": "minlength: 8;"},
      "a.example.com": {"password-rules": "minlength: 9;", "other": [1, {"x": null}]},
      "bank.test": {"password-rules": "minlength: 10;", "exact-domain-match-only": true}
  })",
                                           "list");
  const std::pair<const char*, const char*> cases[] = {
      {"example.com", "example.com"},
      {"www.example.com", "example.com"},
      {"b.a.example.com", "a.example.com"},
      {"https://A.Example.com/x", "a.example.com"},
      {"bank.test", "bank.test"},
      {"www.bank.test", nullptr},
      {"notexample.com", nullptr},
      {"com", nullptr},
      {"", nullptr},
  };
  for (const auto& [site, key] : cases) {
    const auto found = list.Find(site);
    if (key == nullptr) {
      EXPECT_FALSE(found) << site << " found " << found->domain;
    } else {
      ASSERT_TRUE(found) << site;
      EXPECT_EQ(found->domain, key) << site;
    }
  }
}

TEST(SiteList, BundledListKnowsItsSitesAndTheirSubdomains) {
  const SiteList& list = SiteList::Bundled();
  const auto chase = list.Find("https://www.chase.com/");
  ASSERT_TRUE(chase);
  EXPECT_EQ(chase->domain, "chase.com");
  EXPECT_EQ(chase->rules.rules,
            "minlength: 8; maxlength: 32; max-consecutive: 2; required: lower, upper; required: "
            "digit; required: [!#$%+/=@~];");
  EXPECT_FALSE(list.Find("no-such-site.invalid"));
}

TEST(SiteList, MalformedFilesNameThePlace) {
  const std::pair<const char*, const char*> cases[] = {
      {"{\"a.com\": {\"password-rules\": 5}}", "list, line 1: '\"' expected"},
      {"{\"a.com\": {}}", "list, line 1: \"a.com\" has no \"password-rules\""},
      {"{\n\"a.com\": {\"password-rules\": \"x\"}\n", "list, line 3: '}' expected"},
      {"{\"a.com\": {\"password-rules\": \"x\", \"exact-domain-match-only\": 1}}",
       "list, line 1: true or false expected"},
  };
  for (const auto& [text, message] : cases) {
    try {
      SiteList::FromJson(text, "list");
      ADD_FAILURE() << "accepted " << text;
    } catch (const SiteListError& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
}

TEST(SiteList, UserFileAddsAndReplacesEntries) {
  TempDir dir;
  const std::string config = dir.File("config");
  ASSERT_EQ(setenv("XDG_CONFIG_HOME", config.c_str(), 1), 0);
  EXPECT_EQ(UserSiteListPath(), config + "/tarvok/password-rules.json");
  EXPECT_EQ(SiteList::WithUserFile().size(), SiteList::Bundled().size());  // no file yet
  WriteText(dir, "config/tarvok/password-rules.json",
            R"({"intranet.corp": {"password-rules": "minlength: 20;"},
                "chase.com": {"password-rules": "minlength: 16;"}})");
  const SiteList list = SiteList::WithUserFile();
  EXPECT_EQ(list.size(), SiteList::Bundled().size() + 1);
  EXPECT_EQ(list.Find("wiki.intranet.corp")->rules.rules, "minlength: 20;");
  EXPECT_EQ(list.Find("chase.com")->rules.rules, "minlength: 16;");
  WriteText(dir, "config/tarvok/password-rules.json", "[]");
  EXPECT_THROW(SiteList::WithUserFile(), SiteListError);
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
