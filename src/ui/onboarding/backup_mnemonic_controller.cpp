/*
 * Keeps the phrase's words and the check's state. confirmWrittenDown and startCheck move the
 * screen along, and a correct answer in verify hands the whole phrase on to the naming route as
 * its text extra.
 */
#include "ui/onboarding/backup_mnemonic_controller.h"

#include "core/crypto/mnemonic_service.h"
#include "storage/secret_text.h"
#include "ui/nav/router.h"
#include "ui/onboarding/onboarding_routes.h"

#include <QRandomGenerator>

namespace tesku {

BackupMnemonicController::BackupMnemonicController(Router& router, QObject* parent)
    : BackupMnemonicController(
        router, toQString(MnemonicService::generate()), [] { return QRandomGenerator::system()->bounded(wordCount); },
        parent)
{
}

BackupMnemonicController::BackupMnemonicController(
    Router& router, const QString& mnemonic, PickPosition pick, QObject* parent)
    : QObject(parent)
    , m_router(router)
    , m_words(mnemonic.split(u' '))
    , m_pick(std::move(pick))
{
}

void BackupMnemonicController::confirmWrittenDown()
{
    m_writtenDown = true;
    Q_EMIT changed();
}

void BackupMnemonicController::startCheck()
{
    // A new pick on each start; it is 0-based, so a pick of 4 shows as position 5.
    m_position = m_pick();
    m_error.clear();
    m_checking = true;
    Q_EMIT changed();
}

void BackupMnemonicController::verify(const QString& answer)
{
    // at() throws when the pick falls outside the word list.
    if (answer.trimmed().toLower() == m_words.at(m_position).toLower()) {
        m_router.show(onboarding::namePath, m_words.join(u' '));
        return;
    }
    m_error = QStringLiteral("Incorrect word. Please try again.");
    Q_EMIT changed();
}

void BackupMnemonicController::back()
{
    m_router.back();
}

} // namespace tesku
