#pragma once

#include <QString>

#include <cstdint>

/// Accounts and proposals of tools/devnode/genesis.example.json that tests rely on.
namespace tesku::devnode::test::genesis {

/// The demo account: funded, vesting, a jailed validator with collateral. Test-only phrase.
inline const QString demoAddress = QStringLiteral("tesku13dzj0wfdf74qzr6stg0h6cs4mz3ejqwfcf3vhp");
inline const QString demoOperator = QStringLiteral("teskuvaloper13dzj0wfdf74qzr6stg0h6cs4mz3ejqwf4gat5k");
inline const QString demoMnemonic = QStringLiteral(
    "topic fan pipe tag knee service candy absent track remember settle warfare tobacco fatigue execute flame damage "
    "rather slot capable secret provide moon chicken");
/// Another funded account (number 3), the usual recipient.
inline const QString recipient = QStringLiteral("tesku1xgu42v2e4gzegftgdhx27yzdljxmf23m6mcc00");
/// An SDK vesting account (number 5, sequence 1).
inline const QString vestingAccount = QStringLiteral("tesku17nhqnr7x73pqk9lzp3rq42udnjgajv6rkw0kh3");
/// The first account of the chain, number 0, sequence 0, with 5 TSK; its phrase is a public
/// test vector.
inline const QString firstAccount = QStringLiteral("tesku13wm6a6sea08j7auq63wy42l8fsrwd9jkklucwh");
inline const QString firstAccountMnemonic = QStringLiteral(
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon art");
/// An address the chain has never seen.
inline const QString unknownAccount = QStringLiteral("tesku1p4s436ahct0csyfzl77ryc3snqcldwdw6623cw");
/// A proposal in its voting period.
inline constexpr std::uint64_t votingProposal = 3;
/// A proposal whose voting ended: it passed, and the chain refuses votes on it.
inline constexpr std::uint64_t passedProposal = 1;

} // namespace tesku::devnode::test::genesis
