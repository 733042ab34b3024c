/*
 * Checks that plugin entry points are found only by the exact text of their declared signature,
 * then casts the returned pointers to their typed forms. Base64 encoding must wrap lines at the
 * given width, MD5 must return a 16-byte digest, and a new entry table must start filled with
 * null.
 */
#include "framework/PluginEntrypoints.h"

#include <gtest/gtest.h>

namespace routerip::fw {
namespace {

constexpr char kBase64[] = "EncodeBase64(data As String, lineWrap As Integer = 76) As String";
constexpr char kMD5[] = "MD5(data As String) As String";

TEST(PluginEntrypoints, AreFoundByTheirExactSignatureText)
{
    EXPECT_NE(RuntimeLookupPluginEntrypoint(kBase64), nullptr);
    EXPECT_NE(RuntimeLookupPluginEntrypoint(kMD5), nullptr);
    // Dropping the result type or changing the case of the name both miss, so matching is neither
    // by prefix nor regardless of case.
    EXPECT_EQ(RuntimeLookupPluginEntrypoint("MD5(data As String)"), nullptr);
    EXPECT_EQ(RuntimeLookupPluginEntrypoint("md5(data As String) As String"), nullptr);
}

TEST(PluginEntrypoints, EncodeBase64WrapsLines)
{
    auto encode = reinterpret_cast<EncodeBase64Entry>(RuntimeLookupPluginEntrypoint(kBase64));
    EXPECT_EQ(encode("user:secret", 76), "dXNlcjpzZWNyZXQ=");
    const std::string wrapped = encode(std::string(60, 'a'), 76); // 80 characters of Base64
    // With width 76, one CR LF goes after the 76th character, so 80 characters become 82.
    ASSERT_EQ(wrapped.size(), 82u);
    EXPECT_EQ(wrapped.substr(76, 2), "\r\n");
    // A width of 0 turns wrapping off.
    EXPECT_EQ(encode(std::string(60, 'a'), 0).find('\r'), std::string::npos);
}

TEST(PluginEntrypoints, MD5GivesTheRawDigest)
{
    auto md5 = reinterpret_cast<MD5Entry>(RuntimeLookupPluginEntrypoint(kMD5));
    // The digest comes back as raw bytes, not hex text, so it is 16 characters long rather than
    // 32.
    const std::string digest = md5("");
    ASSERT_EQ(digest.size(), 16u);
    EXPECT_EQ(static_cast<unsigned char>(digest[0]), 0xd4);
    EXPECT_EQ(static_cast<unsigned char>(digest[15]), 0x7e);
}

TEST(PluginEntrypoints, TablesStartEmpty)
{
    std::span<PluginEntry> table = RuntimeAllocatePluginEntrypointsTable(2);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0], nullptr);
    EXPECT_EQ(table[1], nullptr);
}

} // namespace
} // namespace routerip::fw
