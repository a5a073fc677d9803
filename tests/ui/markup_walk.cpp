/*
 * Scans QML line by line, without a parser: `walkFile` keeps a stack of open braces, records each
 * item's bindings, and when an item's brace closes checks its text properties against the rule
 * `ruleFor` gives its type. The root item of each file sets that file's own rule in `m_rules` (its
 * base type and whether it shows plain text), and root properties handed on to a checked text are
 * added to that rule. The constructor repeats the walk over all files until no rule changes, since
 * a rule learned from one file changes what the files using that widget are checked for.
 */
#include "markup_walk.h"

#include <QRegularExpression>

#include <optional>
#include <utility>
#include <vector>

namespace tesku::testing {

namespace {

// `line` counts from zero and is printed one higher; `continued` marks a value that runs on to the
// next line.
struct Binding {
    qsizetype line = 0;
    QString value;
    bool continued = false;
};

struct Block {
    QString type; // empty for a brace that opens no item (a function, a handler, an object)
    QMap<QString, Binding> bindings;
};

// Accepts only a whole value that is one double-quoted string with escapes allowed: `"Send"`
// passes, `qsTr("Send")` or a single-quoted string does not.
bool isLiteral(const QString& value)
{
    static const QRegularExpression stringLiteral(QStringLiteral(R"(^"(?:[^"\\]|\\.)*"$)"));
    return stringLiteral.match(value).hasMatch();
}

// `condition ? "one" : "other"`: only the condition comes from elsewhere, and it is not shown.
bool isChoiceOfLiterals(const QString& value)
{
    // Matches, for example, `ok ? "Yes" : "No"`; the condition may contain no double quote, and
    // each branch must be one whole literal.
    static const QRegularExpression choice(QStringLiteral(R"(^[^"]*\?\s*"(?:[^"\\]|\\.)*"\s*:\s*"(?:[^"\\]|\\.)*"$)"));
    return choice.match(value).hasMatch();
}

// Built once: the style controls that show `text`, Dialog and GroupBox showing `title`, and the
// two fields showing `placeholderText`.
const QMap<QString, QStringList>& styleLabelTexts()
{
    static const QMap<QString, QStringList> texts = [] {
        QMap<QString, QStringList> byType;
        for (const char* control : { "Button", "RoundButton", "ToolButton", "DelayButton", "TabButton", "CheckBox",
                 "RadioButton", "Switch", "ItemDelegate", "CheckDelegate", "RadioDelegate", "SwitchDelegate",
                 "SwipeDelegate", "MenuItem", "MenuBarItem", "ToolTip" }) {
            byType.insert(QString::fromLatin1(control), { QStringLiteral("text") });
        }
        byType.insert(QStringLiteral("Dialog"), { QStringLiteral("title") });
        byType.insert(QStringLiteral("GroupBox"), { QStringLiteral("title") });
        byType.insert(QStringLiteral("TextField"), { QStringLiteral("placeholderText") });
        byType.insert(QStringLiteral("TextArea"), { QStringLiteral("placeholderText") });
        return byType;
    }();
    return texts;
}

// The item that brings its own piece in place of the style's, so the style's label is not shown.
QString ownPieceFor(const QString& property)
{
    // `title` is excused by a `header`; any other property, placeholder text included, by a
    // `contentItem`.
    return property == QStringLiteral("title") ? QStringLiteral("header") : QStringLiteral("contentItem");
}

} // namespace

MarkupWalk::MarkupWalk(QMap<QString, QString> files)
{
    // Widgets learn their rules from their own files, which the others use: walk until nothing
    // new is learned, then keep the last walk's findings.
    for (int round = 0; round < 16; ++round) {
        // `m_rules` is kept between rounds and only grows; the snapshot tells whether this round
        // learned anything.
        const QMap<QString, TypeRule> before = m_rules;
        // Findings are cleared each round, so only the last round's stay; after sixteen rounds
        // without settling, those are the sixteenth's.
        m_findings.clear();
        for (auto file = files.cbegin(); file != files.cend(); ++file) {
            walkFile(file.key(), file.value());
        }
        if (m_rules == before) {
            return;
        }
    }
}

MarkupWalk::TypeRule MarkupWalk::ruleFor(const QString& type) const
{
    // Only Label and Text guess the format, and only they can be made plain with `textFormat`.
    if (type == QStringLiteral("Label") || type == QStringLiteral("Text")) {
        return { type, { QStringLiteral("text") }, true, false };
    }
    if (const auto builtIn = styleLabelTexts().constFind(type); builtIn != styleLabelTexts().cend()) {
        return { type, *builtIn, false, false };
    }
    const auto widget = m_rules.constFind(type);
    // A type with no known rule (unknown, no root seen, or based on itself) gets an empty rule, so
    // nothing of it is checked.
    if (widget == m_rules.cend() || widget->base.isEmpty() || widget->base == type) {
        return {};
    }
    // A widget takes its base's rule through any depth of widgets, and adds its own plainness and
    // the properties it hands on.
    TypeRule rule = ruleFor(widget->base);
    rule.plain = rule.plain || widget->plain;
    for (const QString& property : widget->wordsOnly) {
        if (!rule.wordsOnly.contains(property)) {
            rule.wordsOnly.append(property);
        }
    }
    return rule;
}

void MarkupWalk::walkFile(const QString& type, const QString& qml)
{
    // Captures the type of a line such as `contentItem: Label {`; the brace must end the line,
    // apart from a trailing `//` comment.
    static const QRegularExpression itemStart(QStringLiteral(R"(^\s*(?:[\w.]+\s*:\s*)?([A-Z]\w*)\s*\{\s*(?://.*)?$)"));
    static const QRegularExpression binding(QStringLiteral(R"(^\s*([A-Za-z][\w.]*)\s*:\s*(.*?)\s*$)"));
    // Captures the name of a `property` declaration, after any of the three modifiers.
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*(?:required\s+|readonly\s+|default\s+)*property\s+[\w<>]+\s+(\w+))"));
    // A next line starting with one of these operators continues the value above it.
    static const QRegularExpression continuation(QStringLiteral(R"(^\s*[-+?:|&])"));
    // A value ending in an operator, `(` or `,` continues on the next line.
    static const QRegularExpression openEnd(QStringLiteral(R"([-+?:|&(,]$)"));
    static const QRegularExpression vouched(QStringLiteral(R"(\s*// no outside text: \S.*$)"));
    static const QRegularExpression forward(QStringLiteral(R"(^(?:(\w+)\.)?(\w+)$)"));

    const QStringList lines = qml.split(QLatin1Char('\n'));
    std::vector<Block> open;
    QStringList rootProperties;
    QString rootId;
    // Creates this file's entry; it is removed again at the end if the walk finds nothing.
    QStringList& found = m_findings[type];

    // The root's own property that `value` names, as `name` or `rootId.name`, if it names one.
    const auto forwardedProperty = [&](const QString& value) -> std::optional<QString> {
        const QRegularExpressionMatch name = forward.match(value);
        // A bare name or one qualified by the root's id counts only when the root declared it as a
        // property.
        if (name.hasMatch() && (name.captured(1).isEmpty() || name.captured(1) == rootId)
            && rootProperties.contains(name.captured(2))) {
            return name.captured(2);
        }
        return std::nullopt;
    };
    // A words-only text of this item: fixed words, or this widget's own property handed on.
    const auto checkWords = [&](const Binding& text) {
        QString value = text.value;
        const bool vouchedFor = value.contains(vouched);
        value.remove(vouched);
        // A continued value never counts as a literal, since only its first line is known.
        if (vouchedFor || (!text.continued && (isLiteral(value) || isChoiceOfLiterals(value)))) {
            return;
        }
        // A handed-on property becomes part of this widget's own rule instead of a finding, which
        // changes `m_rules` and forces another round.
        if (const std::optional<QString> property = text.continued ? std::nullopt : forwardedProperty(value)) {
            if (!m_rules[type].wordsOnly.contains(*property)) {
                m_rules[type].wordsOnly.append(*property);
            }
            return;
        }
        // The finding keeps the binding's value as written, vouching comment included.
        found.append(QString::number(text.line + 1) + QStringLiteral(": ") + text.value);
    };
    const auto closeItem = [&](const Block& item, bool isRoot) {
        const TypeRule rule = ruleFor(item.type);
        const auto format = item.bindings.constFind(QStringLiteral("textFormat"));
        // Plain when the rule already is, or when the type guesses the format and `textFormat` is
        // exactly `Text.PlainText`.
        const bool plainText = rule.plain
            || (rule.guessesFormat && format != item.bindings.cend()
                && format->value == QStringLiteral("Text.PlainText"));
        for (const QString& property : rule.wordsOnly) {
            const auto text = item.bindings.constFind(property);
            // Being plain excuses only `text`; a title or placeholder is still checked.
            const bool shownPlain = property == QStringLiteral("text") && plainText;
            if (text != item.bindings.cend() && !shownPlain && !item.bindings.contains(ownPieceFor(property))) {
                checkWords(*text);
            }
        }
        // A tool tip's text is checked on every item, whatever its type.
        if (const auto tip = item.bindings.constFind(QStringLiteral("ToolTip.text")); tip != item.bindings.cend()) {
            checkWords(*tip);
        }
        if (isRoot) {
            TypeRule& own = m_rules[type];
            own.base = item.type;
            // A control that replaces its `contentItem` no longer shows the style's label, so its
            // widget counts as plain.
            own.plain = plainText || (!rule.guessesFormat && item.bindings.contains(QStringLiteral("contentItem")));
        }
    };

    for (qsizetype line = 0; line < lines.size(); ++line) {
        const QString& text = lines[line];
        const QRegularExpressionMatch starts = itemStart.match(text);
        // Bindings count only inside an item's own braces, not inside a function, handler or
        // object literal.
        const bool inItem = !open.empty() && !open.back().type.isEmpty();
        if (inItem) {
            if (const QRegularExpressionMatch bound = binding.match(text); bound.hasMatch()) {
                const QString value = bound.captured(2);
                const bool continued = openEnd.match(value).hasMatch()
                    || (line + 1 < lines.size() && continuation.match(lines[line + 1]).hasMatch());
                // A second binding of the same name replaces the first.
                open.back().bindings.insert(bound.captured(1), { line, value, continued });
                if (open.size() == 1 && bound.captured(1) == QStringLiteral("id")) {
                    rootId = value;
                }
            }
            if (const QRegularExpressionMatch declared = declaration.match(text);
                declared.hasMatch() && open.size() == 1) {
                rootProperties.append(declared.captured(1));
            }
        }
        // Every brace opens a block; when the line starts an item, one of them is that item's and
        // the rest are untyped.
        auto opens = text.count(QLatin1Char('{'));
        if (starts.hasMatch()) {
            open.push_back({ starts.captured(1), {} });
            --opens;
        }
        for (; opens > 0; --opens) {
            open.push_back({});
        }
        for (auto closes = text.count(QLatin1Char('}')); closes > 0 && !open.empty(); --closes) {
            const Block item = std::move(open.back());
            open.pop_back();
            if (!item.type.isEmpty()) {
                // An item is the root when its pop leaves the stack empty.
                closeItem(item, open.empty());
            }
        }
    }
    if (found.isEmpty()) {
        m_findings.remove(type);
    }
}

} // namespace tesku::testing
