#pragma once

#include "model/node_model.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tesku {

class NodeState;

/// The rows of the node settings: each node with its state in words and colour, and whether
/// it is the active one.
class NodeListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The node settings screen provides its rows")

public:
    enum Role {
        UrlRole = Qt::UserRole + 1,
        LabelRole,
        StatusTextRole,
        ToneRole,
        /// The tone in words, for screen readers.
        HealthRole,
        CheckingRole,
        ActiveRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /// Replaces every row with those of `state`'s nodes, in its order.
    void reset(const NodeState& state);

private:
    struct Row {
        NodeModel node;
        bool active;
    };

    std::vector<Row> m_rows;
};

} // namespace tesku
