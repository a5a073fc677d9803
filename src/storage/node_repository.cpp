/*
 * Keeps the node list and the active node URL in one box. loadNodes decodes every non-underscore
 * entry through the RecordDecoder. saveNodes rewrites the whole box, carrying the active URL
 * across.
 */
#include "storage/node_repository.h"

namespace tesku {

namespace {

const QString nodesBox = QStringLiteral("nodes");
const QString activeUrlKey = QStringLiteral("_activeUrl");
const QString nodeKeyPrefix = QStringLiteral("node_");

} // namespace

NodeRepository::NodeRepository(std::shared_ptr<BoxStore> store)
    : m_box(std::move(store), nodesBox)
    , m_records(nodesBox)
{
}

QCoro::Task<void> NodeRepository::init()
{
    co_await m_box.open();
}

Box& NodeRepository::box() const
{
    return m_box.get();
}

std::vector<NodeModel> NodeRepository::loadNodes()
{
    std::vector<NodeModel> nodes;
    for (const QString& key : box().keys()) {
        // Skips "_activeUrl" and any other reserved key.
        if (key.startsWith(QLatin1Char('_'))) {
            continue;
        }
        // A key that has no value decodes from empty text, fails, and is reported rather than
        // returned.
        if (auto node = m_records.decode<NodeModel>(key, box().get(key).value_or(QString()))) {
            nodes.push_back(std::move(*node));
        }
    }
    return nodes;
}

QCoro::Task<void> NodeRepository::saveNodes(std::vector<NodeModel> nodes)
{
    Box::Contents contents;
    // replaceAll drops every key not in contents, so the active URL is copied in or it would be
    // lost.
    if (auto activeUrl = loadActiveUrl()) {
        contents.emplace(activeUrlKey, std::move(*activeUrl));
    }
    for (std::size_t position = 0; position < nodes.size(); ++position) {
        // Keys follow list order: the third node is stored as "node_2".
        contents.emplace(
            nodeKeyPrefix + QString::number(position), QString::fromStdString(nodes[position].toJson().dump()));
    }
    co_await box().replaceAll(std::move(contents));
}

std::optional<QString> NodeRepository::loadActiveUrl() const
{
    return box().get(activeUrlKey);
}

QCoro::Task<void> NodeRepository::saveActiveUrl(QString url)
{
    co_await box().put(activeUrlKey, std::move(url));
}

} // namespace tesku
