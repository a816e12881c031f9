// URL parsing, request header lines and the encoders, without a network.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/nmextstr.h"
#include "net/nmhttp.h"
#include "net/nmurl.h"
#include "net/nmuue.h"
#include "raised.h"

namespace {

struct UrlCase {
    std::string url;
    std::string host;
    std::int32_t port;
    std::string path;
    std::string urlAfter;
};

class ParseUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(ParseUrlTest, SplitsHostPortAndPath) {
    TNMHTTP http;
    http.Host = "previous";
    http.Port = 8081;
    http.RequestURL = GetParam().url;
    http.ParseURL();
    EXPECT_EQ(http.Host, GetParam().host);
    EXPECT_EQ(http.Port, GetParam().port);
    EXPECT_EQ(http.RequestPath, GetParam().path);
    EXPECT_EQ(http.RequestURL, GetParam().urlAfter);
}

INSTANTIATE_TEST_SUITE_P(Urls, ParseUrlTest,
                         ::testing::Values(UrlCase{"http://www.quorvane.com/download/qventreprise/quorvane.exe",
                                                   "www.quorvane.com", 80, "/download/qventreprise/quorvane.exe",
                                                   "http://www.quorvane.com/download/qventreprise/quorvane.exe"},
                                           UrlCase{"http://host", "host", 80, "/", "http://host/"},
                                           UrlCase{"http://host:8080/x", "host", 8080, "/x", "http://host:8080/x"},
                                           UrlCase{"HTTP://Host:81:99/x", "Host", 81, "/x", "HTTP://Host:81:99/x"},
                                           UrlCase{"host/x", "host", 8081, "/x", "host/x"},
                                           UrlCase{"host:8082/x", "host", 8082, "/x", "host:8082/x"},
                                           UrlCase{"/only/path", "previous", 8081, "/only/path", "/only/path"},
                                           UrlCase{"ftp://files/a", "files", 21, "/a", "ftp://files/a"},
                                           UrlCase{"gopher://g/menu", "g", 70, "/menu", "gopher://g/menu"},
                                           UrlCase{"http://host/" + std::string(300, 'p'), "host", 80,
                                                   "/" + std::string(300, 'p'),
                                                   "http://host/" + std::string(300, 'p')}));

struct UrlErrorCase {
    std::string url;
    std::string message;
};

class ParseUrlErrorTest : public ::testing::TestWithParam<UrlErrorCase> {};

TEST_P(ParseUrlErrorTest, RaisesBeforeAnyEvent) {
    TNMHTTP http;
    bool aboutToSend = false;
    http.OnAboutToSend = [&] { aboutToSend = true; };
    ExpectRaised([&] { http.Get(GetParam().url); }, GetParam().message);
    EXPECT_FALSE(aboutToSend);
}

INSTANTIATE_TEST_SUITE_P(Urls, ParseUrlErrorTest,
                         ::testing::Values(UrlErrorCase{"", "Empty URL"},
                                           UrlErrorCase{"https://secure/x", "HTTP Secure Socket is not supported"},
                                           UrlErrorCase{"HTTPS://secure/x", "HTTP Secure Socket is not supported"},
                                           UrlErrorCase{"http://host:port/x", "'port' is not a valid integer value"},
                                           UrlErrorCase{"http://host:99999999999/x",
                                                        "'99999999999' is not a valid integer value"}));

TEST(BuildRequestHeader, AllOptionalLinesInTheirOrder) {
    TNMHTTP http;
    http.HeaderInfo.LocalProgram = "Quorvane";
    http.HeaderInfo.LocalMailAddress = "me@example.com";
    http.HeaderInfo.Cookie = "id=1";
    http.HeaderInfo.Referer = "http://ref/";
    http.HeaderInfo.UserId = "Aladdin";
    http.HeaderInfo.Password = "open sesame";
    http.RequestURL = "http://host/p";
    http.RequestKind = CmdCOPY;
    http.LinkValue = "/dest";
    http.ParseURL();
    http.BuildRequestHeader();
    EXPECT_EQ(http.RequestHeaders.Strings,
              (std::vector<std::string>{"COPY /p HTTP/1.0", "Host: host",
                                        "Accept: www/source, text/html, video/mpeg, image/jpeg, image/x-tiff",
                                        "Accept: image/x-rgb, image/x-xbm, image/gif, */*, application/postscript",
                                        "User-Agent: Quorvane", "From: me@example.com", "Cookie: id=1",
                                        "Referer: http://ref/", "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==",
                                        "Content-type: application/x-www-form-urlencoded", "URI-header: /dest"}));
}

class UnknownRequestKindTest : public ::testing::TestWithParam<int> {};

// Kinds beyond the verb table once read past its end.
TEST_P(UnknownRequestKindTest, IsRefusedBeforeAnythingIsSent) {
    TNMHTTP http;
    bool aboutToSend = false;
    http.OnAboutToSend = [&] { aboutToSend = true; };
    http.RequestKind = static_cast<CmdType>(GetParam());
    http.RequestURL = "http://host/p";
    try {
        http.DoRequest();
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message, "Unknown request kind " + std::to_string(GetParam()));
    }
    EXPECT_FALSE(aboutToSend);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnknownRequestKindTest, ::testing::Values(12, 255));

TEST(BuildRequestHeader, ThroughAProxyTheFullUrlIsRequested) {
    TNMHTTP http;
    http.Proxy = "proxy";
    http.RequestURL = "http://host:81/p";
    http.ParseURL();
    http.BuildRequestHeader();
    EXPECT_EQ(http.RequestHeaders.Strings,
              (std::vector<std::string>{"GET http://host:81/p HTTP/1.0", "Proxy-Connection: Keep-Alive", "Host: host",
                                        "Accept: www/source, text/html, video/mpeg, image/jpeg, image/x-tiff",
                                        "Accept: image/x-rgb, image/x-xbm, image/gif, */*, application/postscript",
                                        "Content-type: application/x-www-form-urlencoded"}));
}

TEST(BuildRequestHeader, LongCredentialsBreakTheBase64EverySixtyCharacters) {
    TNMHTTP http;
    http.HeaderInfo.UserId = std::string(30, 'u');
    http.HeaderInfo.Password = std::string(30, 'p');
    http.RequestURL = "http://host/";
    http.ParseURL();
    http.BuildRequestHeader();
    const int index = http.RequestHeaders.IndexOfHeader("authorization");
    ASSERT_GE(index, 0);
    const std::string& line = http.RequestHeaders.Strings[static_cast<std::size_t>(index)];
    EXPECT_EQ(line.find("\r\n"), std::string("Authorization: Basic ").size() + 60);
    EXPECT_NE(line.back(), '\n');
}

TEST(ExStringList, SetHeaderReplacesAppendsAndDeletesIgnoringCase) {
    TExStringList list;
    list.Add("GET / HTTP/1.0");
    list.Add("no colon here");
    list.SetHeader("Host", "a");
    list.SetHeader("HOST", "b");
    list.SetHeader("Cookie", "c");
    EXPECT_EQ(list.Strings, (std::vector<std::string>{"GET / HTTP/1.0", "no colon here", "HOST: b", "Cookie: c"}));
    EXPECT_EQ(list.IndexOfHeader("cookie"), 3);
    EXPECT_EQ(list.IndexOfHeader("GET / HTTP/1.0"), -1);
    list.SetHeader("host", "");
    EXPECT_EQ(list.Strings, (std::vector<std::string>{"GET / HTTP/1.0", "no colon here", "Cookie: c"}));
    list.SetHeader("Missing", "");
    EXPECT_EQ(list.Strings.size(), 3u);
}

TEST(NMURL, EncodesFormData) {
    EXPECT_EQ(TNMURL().Encode("Az09 -_.~/\x01\xFF"), "Az09+%2D%5F%2E%7E%2F%01%FF");
    EXPECT_EQ(TNMURL().Encode(std::string("a\0b", 3)), "a%00b");
    EXPECT_EQ(TNMURL().Encode(""), "");
}

struct Base64Case {
    std::string input;
    std::string output;
};

class MimeTest : public ::testing::TestWithParam<Base64Case> {};

TEST_P(MimeTest, EncodesLikeRfc2045) {
    TNMUUProcessor processor;
    processor.Method = uuMime;
    EXPECT_EQ(processor.Encode(GetParam().input), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, MimeTest,
    ::testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg==\r\n"}, Base64Case{"fo", "Zm8=\r\n"},
                      Base64Case{"foo", "Zm9v\r\n"}, Base64Case{"foob", "Zm9vYg==\r\n"},
                      Base64Case{"fooba", "Zm9vYmE=\r\n"}, Base64Case{"foobar", "Zm9vYmFy\r\n"},
                      Base64Case{std::string("\xFF\xFE\x00", 3), "//4A\r\n"},
                      // 45 input bytes per line
                      Base64Case{std::string(46, 'a'),
                                 "YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFh\r\nYQ==\r\n"}));

TEST(UUCode, WritesLengthCharacterLinesAndTheZeroLengthLine) {
    TNMUUProcessor processor;
    processor.Method = uuCode;
    int begin = 0, end = 0;
    processor.OnBeginEncode = [&] { ++begin; };
    processor.OnEndEncode = [&] { ++end; };
    EXPECT_EQ(processor.Encode("Cat"), "#0V%T\r\n`\r\n");
    EXPECT_EQ(processor.Encode(std::string(45, '\0')), "M" + std::string(60, '`') + "\r\n`\r\n");
    EXPECT_EQ(begin, 2);
    EXPECT_EQ(end, 2);
}

}  // namespace
