/*
 * Tests nodeBaseUrl, which turns typed text into the base URL a node is stored under or refuses
 * it, and nodeUrlOf, which builds a URL from a host and a port. The table shows what is accepted:
 * http or https, a host and an optional port, with scheme and host lower-cased and surrounding
 * spaces and one trailing slash removed. User info, paths, queries, fragments, ports 0 and 99999,
 * and other schemes are refused.
 */
#include "model/node_url.h"

#include <gtest/gtest.h>

#include <utility>

namespace tesku {
namespace {

struct NodeUrlCase {
    const char* typed;
    /// What the node is stored under; nullptr when the text is refused.
    const char* base;
};

class NodeBaseUrl : public ::testing::TestWithParam<NodeUrlCase> { };

TEST_P(NodeBaseUrl, KeepsOnlyAWebSchemeAHostAndAPort)
{
    const NodeUrlCase& c = GetParam();
    const std::optional<QString> base = nodeBaseUrl(QString::fromUtf8(c.typed));
    if (c.base == nullptr) {
        // gtest streams the message only when the check fails, and then base is engaged, so it
        // prints the URL that was wrongly accepted.
        EXPECT_FALSE(base) << base->toStdString();
    } else {
        ASSERT_TRUE(base);
        EXPECT_EQ(*base, QString::fromUtf8(c.base));
    }
}

// A single trailing slash is dropped, but "//" counts as a path and is refused.
INSTANTIATE_TEST_SUITE_P(Table, NodeBaseUrl,
    ::testing::Values(NodeUrlCase { "https://h:8000", "https://h:8000" }, NodeUrlCase { "http://h", "http://h" },
        NodeUrlCase { "https://h/", "https://h" },
        NodeUrlCase { "HTTPS://Node.Example:8000/", "https://node.example:8000" },
        NodeUrlCase { "  http://127.0.0.2:8000  ", "http://127.0.0.2:8000" },
        NodeUrlCase { "http://[::1]:8000", "http://[::1]:8000" }, NodeUrlCase { "file:///etc", nullptr },
        NodeUrlCase { "data:,x", nullptr }, NodeUrlCase { "qrc:/x", nullptr }, NodeUrlCase { "ftp://h", nullptr },
        NodeUrlCase { "https://u@h", nullptr }, NodeUrlCase { "https://u:p@h:8000", nullptr },
        NodeUrlCase { "https://h/path", nullptr }, NodeUrlCase { "https://h//", nullptr },
        NodeUrlCase { "https://h?x=1", nullptr }, NodeUrlCase { "https://h#top", nullptr },
        NodeUrlCase { "https://h:0", nullptr }, NodeUrlCase { "https://h:99999", nullptr },
        NodeUrlCase { "https://", nullptr }, NodeUrlCase { "https:h", nullptr }, NodeUrlCase { "h:8000", nullptr },
        NodeUrlCase { "https://h h", nullptr }, NodeUrlCase { "", nullptr }));

TEST(NodeUrlOf, BracketsAnIPv6HostSoTheUrlReadsBackAsTheSameNode)
{
    // A bare IPv6 host needs brackets, or its colons would read as a port separator.
    const std::pair<const char*, const char*> cases[] = {
        { "node1.example", "http://node1.example:8000" },
        { "127.0.0.2", "http://127.0.0.2:8000" },
        // Hosts taken from participants' URLs come without brackets.
        { "::1", "http://[::1]:8000" },
        { "2001:db8::7", "http://[2001:db8::7]:8000" },
    };
    for (const auto& [host, url] : cases) {
        const QString made = nodeUrlOf(QString::fromUtf8(host), 8000);
        EXPECT_EQ(made, QString::fromUtf8(url));
        // The made URL must pass through nodeBaseUrl unchanged, so a node built from a host
        // compares equal to the same node typed in.
        EXPECT_EQ(nodeBaseUrl(made), made) << host;
    }
}

} // namespace
} // namespace tesku
