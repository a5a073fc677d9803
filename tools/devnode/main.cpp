// tesku-devnode: a local simulated Tesku chain node for tests and demos.

#include "chain/genesis.h"
#include "dev_node.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <chrono>
#include <cstdio>
#include <exception>
#include <map>

namespace {

using tesku::devnode::FaultSettings;

// Holds one parsed --listen value; the loopback rule is enforced later by the listener, not here.
struct Endpoint {
    QHostAddress address;
    quint16 port = 0;
};

Endpoint parseEndpoint(const QString& text)
{
    const qsizetype colon = text.lastIndexOf(':');
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok);
    const QHostAddress address(text.left(colon));
    if (colon <= 0 || !ok || port > 65535 || address.isNull()) {
        throw std::invalid_argument("--listen expects ADDRESS:PORT, got " + text.toStdString());
    }
    return { address, static_cast<quint16>(port) };
}

// "--fault '127.0.0.3:8000=catching_up'" targets one listener, "--fault '*=latency_ms=200'" all.
std::map<QString, FaultSettings> parseFaults(const QStringList& flags)
{
    std::map<QString, FaultSettings> faults;
    for (const QString& flag : flags) {
        // The split is at the first '=', so the settings may hold their own: "*=latency_ms=200"
        // gives the listener "*" and the settings "latency_ms=200". An empty listener name is
        // refused.
        const qsizetype equals = flag.indexOf('=');
        if (equals <= 0) {
            throw std::invalid_argument("--fault expects LISTENER=SETTINGS, got " + flag.toStdString());
        }
        // A later --fault for the same listener replaces its settings whole instead of merging
        // them.
        faults[flag.left(equals)] = FaultSettings::fromFlag(flag.mid(equals + 1).toStdString());
    }
    return faults;
}

// The default genesis file sits beside the executable, not in the working directory.
QString defaultGenesis()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/genesis.example.json");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tesku-devnode"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A local simulated Tesku chain node on loopback addresses."));
    parser.addHelpOption();
    const QCommandLineOption listenOption(QStringLiteral("listen"),
        QStringLiteral("Serve ADDRESS:PORT (127.0.0.0/8 only); repeatable."), QStringLiteral("ADDRESS:PORT"));
    const QCommandLineOption genesisOption(
        QStringLiteral("genesis"), QStringLiteral("Genesis JSON file."), QStringLiteral("FILE"), defaultGenesis());
    const QCommandLineOption blockOption(QStringLiteral("block-ms"), QStringLiteral("Block interval in milliseconds."),
        QStringLiteral("N"), QStringLiteral("1000"));
    const QCommandLineOption faultOption(QStringLiteral("fault"),
        QStringLiteral("Faults of one listener (ADDRESS:PORT) or of all (*), e.g. "
                       "'127.0.0.3:8000=latency_ms=300,failure_rate=0.5' or '*=catching_up'. Keys: latency_ms, "
                       "failure_rate, hang, drip_ms, drip_bytes, catching_up, malformed_json. Repeatable."),
        QStringLiteral("LISTENER=SETTINGS"));
    parser.addOptions({ listenOption, genesisOption, blockOption, faultOption });
    parser.process(application);

    QTextStream out(stdout);
    try {
        bool blockOk = false;
        // Non-numeric text, zero and negative values are all refused before any listener opens.
        const int blockMs = parser.value(blockOption).toInt(&blockOk);
        if (!blockOk || blockMs <= 0) {
            throw std::invalid_argument("--block-ms expects a positive number of milliseconds");
        }
        const auto faults = parseFaults(parser.values(faultOption));
        QStringList endpoints = parser.values(listenOption);
        if (endpoints.isEmpty()) {
            endpoints << QStringLiteral("127.0.0.1:8000");
        }
        auto genesis = tesku::devnode::GenesisLoader::fromFile(parser.value(genesisOption).toStdString());
        // These are copied out before the genesis is moved into the node.
        const QString mnemonic = QString::fromStdString(genesis.demoMnemonic);
        const QString demoAddress = QString::fromStdString(genesis.demoAddress);
        tesku::devnode::DevNode node(std::move(genesis));
        for (const QString& text : endpoints) {
            const Endpoint endpoint = parseEndpoint(text);
            // The lookup uses the --listen text exactly as typed, so a --fault key must be spelt
            // the same way. A listener's own settings replace the "*" ones entirely, and with
            // neither it runs without faults.
            const auto own = faults.find(text);
            const auto all = faults.find(QStringLiteral("*"));
            const FaultSettings settings
                = own != faults.end() ? own->second : (all != faults.end() ? all->second : FaultSettings {});
            auto& listener = node.listen(endpoint.address, endpoint.port, settings);
            out << "listening on http://" << listener.name() << '\n';
        }
        node.startBlocks(std::chrono::milliseconds(blockMs));
        out << "chain " << QString::fromStdString(node.chain().chainId()) << " at height " << node.chain().height()
            << ", a block every " << blockMs << " ms\n";
        if (!mnemonic.isEmpty()) {
            out << "demo account (test only, never use it for real funds): " << demoAddress << '\n'
                << "demo mnemonic: " << mnemonic << '\n';
        }
        // The output is flushed before the event loop starts, so a script reading the pipe sees
        // the addresses while the node runs.
        out.flush();
        return QCoreApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tesku-devnode: %s\n", error.what());
        // Any std::exception thrown during setup, including invalid options and settings, ends the
        // program with exit status 2 and one line on stderr.
        return 2;
    }
}
