#include "chain/message_registry.h"

#include "chain/message_kinds.h"

namespace tesku::devnode {

MessageRegistry::MessageRegistry()
{
    m_kinds.push_back(makeBankSend());
    m_kinds.push_back(makeGovVote());
    m_kinds.push_back(makeSlashingUnjail());
    m_kinds.push_back(makeAuthzGrant());
    m_kinds.push_back(makeCollateralDeposit());
    m_kinds.push_back(makeCollateralWithdraw());
}

const MessageKind* MessageRegistry::find(std::string_view typeUrl) const
{
    for (const auto& kind : m_kinds) {
        if (kind->typeUrl() == typeUrl) {
            return kind.get();
        }
    }
    return nullptr;
}

} // namespace tesku::devnode
