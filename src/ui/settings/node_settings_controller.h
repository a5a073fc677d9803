#pragma once

#include "ui/settings/add_node_form.h"
#include "ui/settings/node_list_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tesku {

class NodesNotifier;
class Router;

/// The node settings: every known node with its health, choosing, removing and adding nodes,
/// and a full scan.
class NodeSettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    Q_PROPERTY(tesku::NodeListModel* nodes READ nodes CONSTANT)
    Q_PROPERTY(tesku::AddNodeForm* addNodeForm READ addNodeForm CONSTANT)
    /// @brief A scan runs or a node is being checked: the refresh action waits meanwhile.
    Q_PROPERTY(bool checking READ checking NOTIFY stateChanged)
    /// @brief More than one node is listed, so that each may be removed.
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY stateChanged)

public:
    /// `nodes` and `router` must outlive the controller.
    NodeSettingsController(NodesNotifier& nodes, Router& router, QObject* parent = nullptr);

    [[nodiscard]] NodeListModel* nodes() noexcept { return &m_rows; }
    [[nodiscard]] AddNodeForm* addNodeForm() noexcept { return &m_addNodeForm; }
    [[nodiscard]] bool checking() const;
    [[nodiscard]] bool canRemove() const;

    /// Starts a full scan of the nodes.
    Q_INVOKABLE void refresh();
    /// Makes the node `url` the active one.
    Q_INVOKABLE void choose(const QString& url);
    /// Removes the node `url` at once.
    Q_INVOKABLE void remove(const QString& url);
    Q_INVOKABLE void back();

Q_SIGNALS:
    /// @brief The node list or its flags changed.
    void stateChanged();

private:
    void onNodesChanged();
    /// The position of the node `url` in the list as it stands now; checks reorder it at any time.
    [[nodiscard]] std::optional<std::size_t> positionOf(const QString& url) const;

    NodesNotifier& m_nodes;
    Router& m_router;
    NodeListModel m_rows;
    AddNodeForm m_addNodeForm;
};

} // namespace tesku
