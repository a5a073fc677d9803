/*
 * A flat list model of proposal cards for one tab. Its roles are exposed to QML under the names in
 * roleNames(). reset() copies the id, title, status chip and time text of each ProposalItem into
 * its own Card, so the model keeps no pointer to the items it was given.
 */
#include "ui/miners/governance/proposal_list_model.h"

#include "model/node_replies.h"

namespace tesku {

int ProposalListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_cards.size());
}

QVariant ProposalListModel::data(const QModelIndex& index, int role) const
{
    // checkIndex turns away invalid, foreign and child indexes, so the at() below is given only a
    // row that exists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Card& card = m_cards.at(static_cast<std::size_t>(index.row()));
    switch (role) {
    case ProposalIdRole:
        return card.id;
    case TitleRole:
        return card.title;
    case ChipTextRole:
        return card.chip.text;
    case ChipToneRole:
        return QVariant::fromValue(card.chip.tone);
    case TimeTextRole:
        return card.timeText;
    default:
        return {};
    }
}

QHash<int, QByteArray> ProposalListModel::roleNames() const
{
    return { { ProposalIdRole, "proposalId" }, { TitleRole, "title" }, { ChipTextRole, "chipText" },
        { ChipToneRole, "chipTone" }, { TimeTextRole, "timeText" } };
}

void ProposalListModel::reset(const std::vector<const ProposalItem*>& proposals, const QDateTime& now)
{
    // Framing the swap with beginResetModel and endResetModel makes views drop every old row
    // before the new cards appear.
    beginResetModel();
    m_cards.clear();
    m_cards.reserve(proposals.size());
    for (const ProposalItem* proposal : proposals) {
        m_cards.push_back({ .id = proposal->id,
            .title = proposal->title,
            .chip = statusChipOf(proposal->status),
            .timeText = proposalTimeText(*proposal, now) });
    }
    endResetModel();
}

} // namespace tesku
