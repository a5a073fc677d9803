/*
 * Presents a snapshot of the node state to QML as a flat list model. reset copies each node and
 * its active flag into rows inside a model reset, so views reload everything. data maps each role
 * to the node's fields or to the status and tone helpers, which are worked out again on every
 * read.
 */
#include "ui/settings/node_list_model.h"

#include "state/nodes_notifier.h"
#include "ui/widgets/node_text.h"

namespace tesku {

int NodeListModel::rowCount(const QModelIndex& parent) const
{
    // A list model has no children, so any valid parent has zero rows.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant NodeListModel::data(const QModelIndex& index, int role) const
{
    // Refuses invalid indexes and child indexes, which keeps the row lookup below in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Row& row = m_rows.at(static_cast<std::size_t>(index.row()));
    switch (role) {
    case UrlRole:
        return row.node.url();
    case LabelRole:
        return row.node.label();
    case StatusTextRole:
        return nodeStatusText(row.node);
    case ToneRole:
        return QVariant::fromValue(nodeTone(row.node));
    case HealthRole:
        return healthText(nodeTone(row.node));
    case CheckingRole:
        return row.node.isChecking();
    case ActiveRole:
        return row.active;
    default:
        return {};
    }
}

QHash<int, QByteArray> NodeListModel::roleNames() const
{
    return { { UrlRole, "url" }, { LabelRole, "label" }, { StatusTextRole, "statusText" }, { ToneRole, "tone" },
        { HealthRole, "health" }, { CheckingRole, "checking" }, { ActiveRole, "active" } };
}

void NodeListModel::reset(const NodeState& state)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(state.nodes().size());
    const std::optional<NodeModel>& active = state.activeNode();
    for (const NodeModel& node : state.nodes()) {
        // The active flag is fixed here once per reset, by isSameNode against the state's active
        // node. With no active node, every row is inactive.
        m_rows.push_back({ .node = node, .active = active && active->isSameNode(node) });
    }
    endResetModel();
}

} // namespace tesku
