/*
 * Drives FprintdAuthenticator against a python3-dbusmock fprintd running on a private dbus-daemon.
 * The suite starts the daemon once and reads its address from the daemon's standard output, and
 * every case connects to that address under one connection name. Each reader case starts the mock
 * with JSON parameters and waits until it owns its bus name. A parameterised table maps reader
 * behaviours to the expected isAvailable and authenticate answers. Two more cases check that both
 * calls answer false when the service is absent or the bus cannot be reached.
 */
#include "storage/fprintd_authenticator.h"

#include "run_task.h"

#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace tesku {
namespace {

using testing::runTask;
using namespace std::chrono_literals;

// A private bus without service files stands in for the system bus; a python3-dbusmock
// fprintd is put on it for each case.
class FprintdAuthenticatorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_bus = new QProcess;
        s_bus->start(QStringLiteral(TESKU_DBUS_DAEMON),
            { QStringLiteral("--config-file=" TESKU_BARE_BUS_CONFIG), QStringLiteral("--nofork"),
                QStringLiteral("--print-address=1") });
        ASSERT_TRUE(s_bus->waitForStarted());
        // Waits until a whole line, the bus address, can be read, or until 10 s pass without
        // output.
        while (!s_bus->canReadLine() && s_bus->waitForReadyRead(10'000)) { }
        s_address = QString::fromUtf8(s_bus->readLine().trimmed());
        ASSERT_FALSE(s_address.isEmpty()) << s_bus->readAllStandardError().toStdString();
    }

    static void TearDownTestSuite()
    {
        // The named connection is dropped before the daemon it points to is stopped.
        QDBusConnection::disconnectFromBus(QStringLiteral("fprintd-test"));
        s_bus->terminate();
        s_bus->waitForFinished();
        delete s_bus;
    }

    void TearDown() override
    {
        if (m_mock.state() != QProcess::NotRunning) {
            m_mock.terminate();
            m_mock.waitForFinished();
        }
    }

    // Qt returns the already-open connection when one with this name exists, so repeated calls
    // share a single connection.
    QDBusConnection bus() { return QDBusConnection::connectToBus(s_address, QStringLiteral("fprintd-test")); }

    void startFprintd(const char* parameters)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The mock runs with --session, so pointing DBUS_SESSION_BUS_ADDRESS at the private bus
        // makes it register there instead of on the user's session bus.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), s_address);
        m_mock.setProcessEnvironment(environment);
        m_mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_mock.start(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--session"),
                QStringLiteral("--template"), QStringLiteral(TESKU_FPRINTD_MOCK), QStringLiteral("--parameters"),
                QString::fromUtf8(parameters) });
        ASSERT_TRUE(m_mock.waitForStarted());
        // Readiness, not timing: the mock owns its name once it has loaded the template.
        QElapsedTimer waited;
        waited.start();
        // The case fails after 20 s, or as soon as the mock exits, rather than polling forever.
        while (!bus().interface()->isServiceRegistered(QStringLiteral("net.reactivated.Fprint"))) {
            ASSERT_LT(waited.elapsed(), 20'000) << "the stand-in fprintd never came up";
            ASSERT_EQ(m_mock.state(), QProcess::Running) << "the stand-in fprintd exited";
            QThread::msleep(20);
        }
    }

    FprintdAuthenticator authenticator()
    {
        return FprintdAuthenticator(bus(), FprintdBounds { .call = 5s, .verify = 1500ms });
    }

    static inline QProcess* s_bus = nullptr;
    static inline QString s_address;
    QProcess m_mock;
};

struct BiometricCase {
    const char* name;
    const char* parameters;
    bool available;
    bool authenticated;
};

class FprintdCases : public FprintdAuthenticatorTest, public ::testing::WithParamInterface<BiometricCase> { };

TEST_P(FprintdCases, AnswersAsTheReaderDoes)
{
    startFprintd(GetParam().parameters);
    auto fingerprints = authenticator();
    EXPECT_EQ(runTask(fingerprints.isAvailable()), GetParam().available);
    EXPECT_EQ(runTask(fingerprints.authenticate()), GetParam().authenticated);
}

// The last lambda names each instance after its row, such as NoMatch. A reader that cannot match,
// stays silent or is unplugged is still available but does not authenticate. With no reader, or no
// enrolled finger, the authenticator is unavailable.
INSTANTIATE_TEST_SUITE_P(Readers, FprintdCases,
    ::testing::Values(BiometricCase { "Match", R"({})", true, true },
        BiometricCase { "NoMatch", R"({"verify": "verify-no-match"})", true, false },
        BiometricCase { "NoAnswer", R"({"verify": ""})", true, false },
        BiometricCase { "ReaderUnplugged", R"({"verify": "verify-disconnected"})", true, false },
        BiometricCase { "NoReader", R"({"reader": false})", false, false },
        BiometricCase { "NoEnrolledFinger", R"({"fingers": []})", false, false }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(FprintdAuthenticatorTest, WithoutFprintdBiometricsAreUnavailable)
{
    // No mock is started in this case, so nothing owns the fprintd name on the bus.
    auto fingerprints = authenticator();
    EXPECT_FALSE(runTask(fingerprints.isAvailable()));
    EXPECT_FALSE(runTask(fingerprints.authenticate()));
}

TEST_F(FprintdAuthenticatorTest, WithoutABusBiometricsAreUnavailable)
{
    // No bus listens at this path, and no bounds are passed here.
    FprintdAuthenticator fingerprints(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("no-bus")));
    EXPECT_FALSE(runTask(fingerprints.isAvailable()));
    EXPECT_FALSE(runTask(fingerprints.authenticate()));
}

} // namespace
} // namespace tesku
