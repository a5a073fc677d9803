#pragma once

#include "model/node_model.h"
#include "storage/named_box.h"
#include "storage/record_decoder.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace tesku {

/// The node list and the active node's URL, in the box "nodes".
///
/// Node entries are stored under "node_" + position; keys beginning with "_" are never nodes.
/// An entry that does not decode is skipped and reported once on standard error.
class NodeRepository {
public:
    explicit NodeRepository(std::shared_ptr<BoxStore> store);

    /// Opens the box; must complete before any other operation.
    [[nodiscard]] QCoro::Task<void> init();

    /// The stored nodes in the store's key order (ascending text, so "node_10" before "node_2").
    [[nodiscard]] std::vector<NodeModel> loadNodes();
    /// Replaces the stored list with `nodes`, numbered from 0, keeping the active URL. The box
    /// is replaced in one commit, so a crash leaves either the old list or the new one.
    [[nodiscard]] QCoro::Task<void> saveNodes(std::vector<NodeModel> nodes);
    [[nodiscard]] std::optional<QString> loadActiveUrl() const;
    [[nodiscard]] QCoro::Task<void> saveActiveUrl(QString url);

private:
    [[nodiscard]] Box& box() const;

    NamedBox m_box;
    RecordDecoder m_records;
};

} // namespace tesku
