#pragma once

#include "ui/miners/governance/proposal_text.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tesku {

struct ProposalItem;

/// The cards of one governance tab. The time texts are those of the moment the cards were
/// made: they do not count down on their own.
class ProposalListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The governance screen provides its tabs")

public:
    enum Role {
        ProposalIdRole = Qt::UserRole + 1,
        TitleRole,
        ChipTextRole,
        ChipToneRole,
        TimeTextRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /// Replaces every card with those of `proposals`, timed at `now`.
    void reset(const std::vector<const ProposalItem*>& proposals, const QDateTime& now);

private:
    struct Card {
        QString id;
        QString title;
        StatusChip chip;
        QString timeText;
    };

    std::vector<Card> m_cards;
};

} // namespace tesku
