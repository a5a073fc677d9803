/*
 * Builds authz grants that let an operational key send each ML-operations message type. A MsgGrant
 * encodes the granter, the grantee and a nested Grant. The Grant holds a GenericAuthorization,
 * wrapped in an Any by its type URL, next to an expiry Timestamp. buildMlOpsGrants makes one
 * MsgGrant per entry of mlOpsMessageTypes, all with the same expiry, so that list's order and
 * length decide the messages produced.
 */
#include "core/tx/msg_grant.h"

#include "core/tx/protobuf_writer.h"

namespace tesku {

// buildMlOpsGrants emits grants in exactly this order. The element count is fixed both here and in
// the header's extern declaration, so adding a type means changing both.
const std::array<std::string_view, 27> mlOpsMessageTypes {
    "/inference.inference.MsgStartInference",
    "/inference.inference.MsgFinishInference",
    "/inference.inference.MsgClaimRewards",
    "/inference.inference.MsgValidation",
    "/inference.inference.MsgSubmitPocBatch",
    "/inference.inference.MsgSubmitPocValidation",
    "/inference.inference.MsgSubmitPocValidationsV2",
    "/inference.inference.MsgPoCV2StoreCommit",
    "/inference.inference.MsgMLNodeWeightDistribution",
    "/inference.inference.MsgSubmitSeed",
    "/inference.inference.MsgBridgeExchange",
    "/inference.inference.MsgSubmitTrainingKvRecord",
    "/inference.inference.MsgJoinTraining",
    "/inference.inference.MsgJoinTrainingStatus",
    "/inference.inference.MsgTrainingHeartbeat",
    "/inference.inference.MsgSetBarrier",
    "/inference.inference.MsgClaimTrainingTaskForAssignment",
    "/inference.inference.MsgAssignTrainingTask",
    "/inference.inference.MsgSubmitNewUnfundedParticipant",
    "/inference.inference.MsgSubmitHardwareDiff",
    "/inference.inference.MsgInvalidateInference",
    "/inference.inference.MsgRevalidateInference",
    "/inference.bls.MsgSubmitDealerPart",
    "/inference.bls.MsgSubmitVerificationVector",
    "/inference.bls.MsgRequestThresholdSignature",
    "/inference.bls.MsgSubmitPartialSignature",
    "/inference.bls.MsgSubmitGroupKeyValidationSignature",
};

namespace {

constexpr std::string_view genericAuthorizationTypeUrl = "/cosmos.authz.v1beta1.GenericAuthorization";

// The nesting runs inside out. The authorization's bytes become the Any's value field, written as
// raw bytes. The Any and the timestamp then become fields 1 and 2 of the Grant.
std::vector<std::uint8_t> encodeGrant(std::string_view msgTypeUrl, std::chrono::system_clock::time_point expiration)
{
    ProtobufWriter authorization;
    authorization.writeString(1, msgTypeUrl);

    ProtobufWriter any;
    any.writeString(1, genericAuthorizationTypeUrl);
    any.writeBytes(2, authorization.toBytes());

    ProtobufWriter grant;
    grant.writeMessage(1, any.toBytes());
    grant.writeMessage(2, encodeTimestamp(expiration));
    return grant.toBytes();
}

} // namespace

std::vector<std::uint8_t> encodeTimestamp(std::chrono::system_clock::time_point instant)
{
    using namespace std::chrono;
    // The instant is cut down to whole milliseconds first and then split. For 90.250 s after the
    // epoch this gives seconds 90 and nanos 250000000, so sub-millisecond precision never reaches
    // the encoding.
    const auto milliseconds = floor<std::chrono::milliseconds>(instant.time_since_epoch());
    const auto wholeSeconds = floor<seconds>(milliseconds);
    const auto nanos = duration_cast<nanoseconds>(milliseconds - wholeSeconds).count();

    ProtobufWriter writer;
    writer.writeVarint(1, static_cast<std::uint64_t>(wholeSeconds.count()));
    // The one field ever left out: a zero nanosecond part is omitted, as the chain's
    // canonical encoding of a whole-second instant does.
    if (nanos > 0) {
        writer.writeVarint(2, static_cast<std::uint64_t>(nanos));
    }
    return writer.toBytes();
}

MsgGrant::MsgGrant(
    std::string granter, std::string grantee, std::string msgTypeUrl, std::chrono::system_clock::time_point expiration)
    : m_granter(std::move(granter))
    , m_grantee(std::move(grantee))
    , m_msgTypeUrl(std::move(msgTypeUrl))
    , m_expiration(expiration)
{
}

std::string_view MsgGrant::typeUrl() const
{
    return "/cosmos.authz.v1beta1.MsgGrant";
}

std::vector<std::uint8_t> MsgGrant::encode() const
{
    ProtobufWriter writer;
    writer.writeString(1, m_granter);
    writer.writeString(2, m_grantee);
    writer.writeMessage(3, encodeGrant(m_msgTypeUrl, m_expiration));
    return writer.toBytes();
}

std::vector<MsgGrant> buildMlOpsGrants(
    std::string_view grantee, std::string_view granter, std::chrono::system_clock::time_point now)
{
    // The expiry is computed once, so every grant in the batch ends at the same instant.
    const auto expiration = now + mlOpsGrantValidity;
    std::vector<MsgGrant> grants;
    grants.reserve(mlOpsMessageTypes.size());
    for (const std::string_view msgTypeUrl : mlOpsMessageTypes) {
        // This function takes grantee first but MsgGrant takes granter first, and the order of
        // these arguments is what puts each address in its field.
        grants.emplace_back(std::string(granter), std::string(grantee), std::string(msgTypeUrl), expiration);
    }
    return grants;
}

} // namespace tesku
