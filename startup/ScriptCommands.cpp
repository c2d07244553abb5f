// SPDX-License-Identifier: MIT
#include "ScriptCommands.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include "Area.h"
#include "CommandLine.h"
#include "FileFormats.h"
#include "Generation.h"
#include "LanguageTables.h"
#include "PatternDocument.h"
#include "PatternFormats.h"
#include "QtFileNames.h"
#include "QtPopulationFile.h"
#include "QtWindows1251.h"
#include "RegularFile.h"
#include "Rule.h"
#include "SafeWrite.h"

namespace vorb {

namespace {

using lang::ScriptText;
using pattern::CommentText;
using pattern::TFormat;
using pattern::TPattern;

// Run and Convert take an input and an output file and share Load and Save; Info takes one file
// and writes none.
enum class TCommand { Run, Convert, Info };

struct TModelName {
    const char* Name;
    TAreaModel Model;
};
// These words are what --model accepts, letter case included, and what --info prints for a
// pattern's model. They are not translated, so scripts can rely on them.
constexpr TModelName kModelNames[] = {
    {"closed", amClosed},
    {"horizontal", amHorzClosed},
    {"vertical", amVertClosed},
    {"island", amIsland},
};

// The table searched by number; a number that is not in it gives "closed".
const char* ModelName(std::uint8_t model) {
    for (const TModelName& m : kModelNames)
        if (m.Model == model) return m.Name;
    return "closed";
}

// A failed command: a message and exit code 2.
struct TFailure {
    // A finished line from TScript::Line, already in the interface language and ending in its line
    // break.
    QString Message;
};

using lang::Filled;

// RefusalText turns a refusal's kind into a number to pick its text. Only the two counts are
// compared here, so a new kind must also take the same place in both lists.
static_assert(pattern::kRefusalKinds == lang::PatternRefusalCount);

// Holds one command from its arguments to its result: Run parses into the members, Load reads the
// first file, Save writes the second. Whatever goes wrong leaves as a TFailure thrown by Fail, so
// the steps need no error codes between them, and RunScriptCommand turns it into the result.
class TScript {
public:
    explicit TScript(int language) : m_language(language) {}

    // One line for standard error, whatever a file name or a reader's reason holds.
    QString Line(ScriptText text, const QString& a = {}, const QString& b = {}) const {
        // The values are filled in first and the line breaks replaced after, so a break inside a
        // file name goes too and the one added at the end is the only one.
        QString message = Filled(lang::ScriptString(text, m_language), a, b);
        message.replace(QLatin1Char('\n'), QLatin1Char(' '));
        message.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return message + QLatin1Char('\n');
    }

    // It does not return, so the code after a failed check may take the checked value as good.
    [[noreturn]] void Fail(ScriptText text, const QString& a = {}, const QString& b = {}) const {
        throw TFailure{Line(text, a, b)};
    }

    [[noreturn]] void FailToRead(const QString& path, const pattern::TRefusal& refusal) const {
        Fail(ScriptText::CannotRead, path, RefusalText(refusal));
    }

    QString RefusalText(const pattern::TRefusal& refusal) const {
        return lang::PatternRefusalText(static_cast<int>(refusal.Kind), m_language,
                                        QString::fromStdString(refusal.Value1),
                                        QString::fromStdString(refusal.Value2));
    }

    TScriptResult Run(const QStringList& arguments);

private:
    // What Load found. A .vorb file fills Area and FileState and leaves Pattern empty. A pattern
    // fills Pattern and Area, but under --info Area holds nothing except the count in Number.
    struct TInput {
        TArea Area;
        TPopulationFileState FileState;
        std::optional<TPattern> Pattern;  // when the file is a pattern
    };

    void ParseArguments(const QStringList& arguments);
    void ParseSize(const QString& value);
    TInput Load(const QString& path) const;
    void Save(const QString& path, TInput& input) const;
    QString Info(const TInput& input) const;

    int m_language;
    TCommand m_command = TCommand::Info;
    std::int32_t m_generations = 0;
    // Empty means the option was not given: then the input's own rule stays, and a second --rule
    // can be told from the first.
    std::optional<QString> m_rule;
    std::optional<int> m_threads;  // of the step; 0 as many as the Area repays
    std::optional<std::uint8_t> m_model;
    // The Area's size asked for a pattern without a grid, and as typed.
    std::optional<std::pair<std::int32_t, std::int32_t>> m_size;
    // Kept for the message that the pattern does not fit, which names the size as the user wrote
    // it.
    QString m_sizeText;
    // In the order typed: the input first, then the output if the command has one.
    QStringList m_files;
    // A warning of a command that goes on, for standard error.
    mutable QString m_warning;
};

// The table's words for the largest Area name these.
static_assert(pattern::kMaxPatternAreaSide == 32768 &&
              pattern::kMaxPatternAreaCells == std::int64_t{67108864});

// Checks the whole command line before a file is touched. The list must not be empty, which
// IsScriptCommand has made sure of. For "--run 100 --rule=B3/S23 a.rle b.vorb" the count is "100",
// the loop starts at index 2, and the two names end up in m_files.
void TScript::ParseArguments(const QStringList& arguments) {
    const QString& first = arguments.first();
    QString count;
    bool haveCount = false;
    int i = 1;
    if (first == QLatin1String("--convert")) {
        m_command = TCommand::Convert;
    } else if (first == QLatin1String("--info")) {
        m_command = TCommand::Info;
    } else {
        m_command = TCommand::Run;
        if (first.startsWith(QLatin1String("--run="))) {
            // Cuts off the six characters of "--run=". With nothing after them the count is empty
            // and is refused as a bad number, not as a missing value.
            count = first.mid(6);
            haveCount = true;
        } else if (arguments.size() > 1) {
            // The next argument is the count whatever it looks like, so "--run --rule" is refused
            // for its count.
            count = arguments[1];
            haveCount = true;
            i = 2;
        }
        if (!haveCount) Fail(ScriptText::MissingValue, QStringLiteral("--run"));
        bool ok = false;
        const qlonglong n = count.toLongLong(&ok);
        // toLongLong alone would also take a sign or spaces around the number, such as "+5"; only
        // plain digits are wanted.
        const bool digitsOnly =
            !count.isEmpty() && std::all_of(count.begin(), count.end(), [](QChar ch) {
                return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
            });
        // The largest count is 2147483647, so the cast below keeps the value.
        if (!ok || !digitsOnly || n < 0 || n > std::numeric_limits<std::int32_t>::max())
            Fail(ScriptText::BadGenerations, count);
        m_generations = static_cast<std::int32_t>(n);
    }

    bool options = true;
    for (; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // Only the first "--" ends the options; after it a name such as "-x.rle" can be given, and
        // a further "--" is itself a file name.
        if (options && a == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (!options || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            m_files.append(a);
            continue;
        }
        QString name = a, value;
        bool haveValue = false;
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        // "--rule=" has a value, the empty one, and so does not take the next argument. An
        // argument with a single dash is not split and is reported whole as unknown.
        if (a.startsWith(QLatin1String("--")) && eq > 0) {
            name = a.left(eq);
            value = a.mid(eq + 1);
            haveValue = true;
        }
        const bool size = name == QLatin1String("--size");
        if (!size && name != QLatin1String("--rule") && name != QLatin1String("--model") &&
            name != QLatin1String("--threads"))
            Fail(ScriptText::UnknownOption, name);
        // Whether the option suits the command is settled before its value is looked for, so
        // "--info --rule" is told that the option is out of place, not that its value is missing.
        if (size && m_command == TCommand::Info) Fail(ScriptText::OnlyForRunAndConvert, name);
        if (!size && m_command != TCommand::Run) Fail(ScriptText::OnlyForRun, name);
        if (!haveValue) {
            if (i + 1 >= arguments.size()) Fail(ScriptText::MissingValue, name);
            // Steps over the value, so the loop does not see it again as an option or a file, even
            // when it begins with a dash.
            value = arguments[++i];
        }
        if (size) {
            if (m_size) Fail(ScriptText::RepeatedOption, name);
            ParseSize(value);
        } else if (name == QLatin1String("--threads")) {
            if (m_threads) Fail(ScriptText::RepeatedOption, name);
            // Four digits at most keep toInt from overflowing before the bound is tested: 0 to
            // 1024 pass, 1025 and "00008" do not.
            const bool digitsOnly = !value.isEmpty() && value.size() <= 4 &&
                                    std::all_of(value.begin(), value.end(), [](QChar ch) {
                                        return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
                                    });
            if (!digitsOnly || value.toInt() > 1024) Fail(ScriptText::BadThreads, value);
            m_threads = value.toInt();
        } else if (name == QLatin1String("--rule")) {
            if (m_rule) Fail(ScriptText::RepeatedOption, name);
            // The rule is tried on an Area that is thrown away, so a bad one is refused before the
            // input is read. Run sets it on the real Area later.
            TArea probe;
            if (!pattern::SetAreaRule(probe, value.toStdString())) Fail(ScriptText::BadRule, value);
            m_rule = value;
        } else {
            if (m_model) Fail(ScriptText::RepeatedOption, name);
            // With no match m_model stays empty, which the next test takes as an unknown name.
            for (const TModelName& m : kModelNames)
                if (value == QLatin1String(m.Name)) m_model = m.Model;
            if (!m_model) Fail(ScriptText::BadModel, value);
        }
    }
    // Counted after all options are parsed, so a bad option is reported before a wrong number of
    // files. The message names the command without its value: "--run=5" becomes "--run".
    const int wanted = m_command == TCommand::Info ? 1 : 2;
    if (m_files.size() != wanted)
        Fail(ScriptText::FileCount, first.section(QLatin1Char('='), 0, 0));
}

// Splits at the first "x" or "X": "64x48" gives the sides 64 and 48. Without an "x" both parts are
// empty, and in "1x2x3" the second is "2x3"; the digit test refuses either.
void TScript::ParseSize(const QString& value) {
    const qsizetype x = value.indexOf(QLatin1Char('x'), 0, Qt::CaseInsensitive);
    const QString ws = value.left(std::max<qsizetype>(x, 0));
    const QString hs = x < 0 ? QString() : value.mid(x + 1);
    const auto digits = [](const QString& s) {
        return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar ch) {
            return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        });
    };
    if (!digits(ws) || !digits(hs)) Fail(ScriptText::BadSize, value);
    // Past ten digits (leading zeros aside) a side is past every bound.
    const auto side = [](QString s) {
        while (s.size() > 1 && s.front() == QLatin1Char('0')) s.remove(0, 1);
        // Ten digits fit in 64 bits; anything longer becomes the largest number and is refused as
        // too large below. "0000000000064" is still 64, and "000" shrinks to "0", which is refused
        // as zero.
        return s.size() > 10 ? std::numeric_limits<qint64>::max() : s.toLongLong();
    };
    const qint64 w = side(ws), h = side(hs);
    if (w == 0 || h == 0) Fail(ScriptText::ZeroSize, value);
    // The sides are tested before the product, so w * h is worked out only for sides up to 32768
    // and cannot overflow. 32768x2048 is exactly the 67108864 cells allowed; 32768x2049 is refused
    // though both sides fit.
    if (w > pattern::kMaxPatternAreaSide || h > pattern::kMaxPatternAreaSide ||
        w * h > pattern::kMaxPatternAreaCells)
        Fail(ScriptText::SizeTooLarge, value);
    m_size = {{static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)}};
    m_sizeText = value;
}

// Reads in two steps: the file and its contents first, then, for a pattern that is to be run or
// converted, the Area. The checks of --size stand between the two.
TScript::TInput TScript::Load(const QString& path) const {
    TInput input;
    // A .vorb file by its name; any other name is read as a pattern, in
    // whichever of the formats its text is.
    const formats::TFileFormat* named = formats::FormatOfFileName(NativePath(path));
    const formats::TFileFormat& format = named ? *named : formats::FormatOf(pattern::TFormat::Rle);
    // The pattern is looked at before an Area is made for it.
    formats::TReadOptions options;
    // The same options are used again further down, with the model and size filled in, when the
    // Area is really made.
    options.MakeArea = false;
    formats::TRead read = format.ReadFile(NativePath(path), options);
    // This is about the file as such; what its contents are worth is judged after the switch.
    switch (read.FileStatus) {
        case files::TReadStatus::Ok:
            break;
        case files::TReadStatus::NotRegular:
            Fail(ScriptText::CannotRead, path,
                 lang::ScriptString(ScriptText::NotRegular, m_language));
        case files::TReadStatus::TooLarge:
            Fail(ScriptText::CannotRead, path,
                 lang::ScriptString(ScriptText::TooLarge, m_language));
        case files::TReadStatus::OpenFailed:
        case files::TReadStatus::ReadFailed:
            Fail(ScriptText::CannotRead, path,
                 QString::fromLocal8Bit(std::strerror(read.SystemError)));
    }
    // Running out of memory is thrown on as bad_alloc, so that RunScriptCommand reports it as that
    // and not as a damaged file.
    if (!format.IsPattern()) {
        switch (read.Population.Error) {
            case TReadError::None:
                break;
            case TReadError::OutOfMemory:
                throw std::bad_alloc();
            default:
                Fail(ScriptText::CannotRead, path,
                     lang::ScriptString(ScriptText::Damaged, m_language));
        }
        // A .vorb file brings its own size. This comes after the contents are judged, so a damaged
        // file is reported as damaged even with --size.
        if (m_size) Fail(ScriptText::SizeOfItsOwn, path);
        ApplyPopulation(std::move(read.Population.Population), input.Area, input.FileState);
        return input;
    }
    if (!read.Pattern) FailToRead(path, read.Refusal);
    const TPattern& p = *read.Pattern;
    if (m_command == TCommand::Info) {
        // Only what the file holds, which the reader has found the program
        // can run: no Area is made.
        input.Area.Number =
            static_cast<std::int32_t>(std::count(p.Alive.begin(), p.Alive.end(), 1));
        // p refers into read.Pattern, so the count above must be taken before this move.
        input.Pattern = std::move(read.Pattern);
        return input;
    }
    // A pattern with a model has a grid of its own, and --size is refused for it. Otherwise both
    // sides must fit: a 36x9 pattern does not go into 30x30, although its height would.
    if (m_size) {
        if (p.Model) Fail(ScriptText::SizeOfItsOwn, path);
        if (p.Width > m_size->first || p.Height > m_size->second)
            Fail(ScriptText::SizeTooSmall, m_sizeText,
                 QStringLiteral("%1x%2").arg(p.Width).arg(p.Height));
    }
    // Only --run accepts --model, so --convert goes by the model of a new Area here.
    options.Model = m_model.value_or(TArea{}.Model);
    options.Size = m_size;
    // Only a .vorb written from it holds the comments in its Description.
    formats::MakeArea(read, options);
    // Making the Area can be refused as well, with the reason again in Refusal.
    if (!read.Area) FailToRead(path, read.Refusal);
    input.Area = std::move(*read.Area);
    input.Pattern = std::move(read.Pattern);
    return input;
}

// The output's format comes from its name alone; unlike Load, there is no falling back to a
// pattern. The whole contents are built in memory before the file is written, so a format's
// refusal leaves an existing file untouched.
void TScript::Save(const QString& path, TInput& input) const {
    const formats::TFileFormat* format = formats::FormatOfFileName(NativePath(path));
    if (!format) Fail(ScriptText::UnknownFormat, path);
    // A pattern converted to a pattern keeps its own box, rule, grid,
    // position and comments; anything else is the Area's, with the pattern's
    // comments as they were, or a .vorb file's Description.
    formats::TComments comments;
    if (input.Pattern && format->IsPattern())
        comments = {input.Pattern->Name, input.Pattern->Author, input.Pattern->Description};
    // After --run the cells have changed, and with --size the grid has, so in those cases the Area
    // is written and not the pattern as it was read.
    const bool asItStands = input.Pattern && m_command == TCommand::Convert && !m_size;
    const formats::TWritten written =
        format->Write({input.FileState, input.Area, input.Pattern ? &comments : nullptr,
                       asItStands && format->IsPattern() ? &*input.Pattern : nullptr});
    // A nonzero Error is a system error number; zero means that the format itself refused, with
    // the reason in Refusal.
    if (!written.Bytes)
        Fail(ScriptText::CannotWrite, path,
             written.Error != 0 ? QString::fromLocal8Bit(std::strerror(written.Error))
                                : RefusalText(written.Refusal));
    const files::TWriteResult saved = files::WriteFileSafely(NativePath(path), *written.Bytes);
    if (!saved.ok()) {
        if (saved.Status == files::TWriteStatus::NotRegular)
            Fail(ScriptText::CannotWrite, path,
                 lang::ScriptString(ScriptText::NotRegular, m_language));
        Fail(ScriptText::CannotWrite, path, QString::fromLocal8Bit(std::strerror(saved.Error)));
    }
    // The pattern's comments are UTF-8; the Description keeps what
    // Windows-1251 holds of them, and says so when that is not all.
    if (!format->IsPattern() && input.Pattern &&
        DecodeWindows1251(input.Area.Description) !=
            QString::fromStdString(CommentText(*input.Pattern)))
        m_warning = Line(ScriptText::DescriptionLost, path);
}

// Gives "key: value" lines with fixed English keys. For a pattern the size is its own box, not
// that of an Area, since Load makes none for --info.
QString TScript::Info(const TInput& input) const {
    QString text;
    auto line = [&](const char* key, const QString& value) {
        text += QLatin1String(key) + QLatin1String(": ") + value + QLatin1Char('\n');
    };
    if (!input.Pattern) {
        line("size", QStringLiteral("%1x%2").arg(input.Area.ColCount).arg(input.Area.RowCount));
        line("population", QString::number(input.Area.Number));
        return text;
    }
    const TPattern& p = *input.Pattern;
    line("size", QStringLiteral("%1x%2").arg(p.Width).arg(p.Height));
    line("population", QString::number(input.Area.Number));
    // Rule, model and grid are printed only when the pattern names them, so a reader of the output
    // must expect these lines to be absent.
    if (!p.Rule.empty()) line("rule", QString::fromStdString(p.Rule));
    if (p.Model) {
        line("model", QLatin1String(ModelName(*p.Model)));
        line("grid", QStringLiteral("%1x%2").arg(p.GridWidth).arg(p.GridHeight));
    }
    return text;
}

// Info and Convert return from the switch; only --run reaches the steps below it.
TScriptResult TScript::Run(const QStringList& arguments) {
    ParseArguments(arguments);
    TInput input = Load(m_files[0]);
    TScriptResult result;
    switch (m_command) {
        case TCommand::Info:
            result.Output = Info(input);
            return result;
        case TCommand::Convert:
            Save(m_files[1], input);
            result.Warning = m_warning;
            return result;
        case TCommand::Run:
            break;
    }
    // The result needs no test, as ParseArguments has already tried this rule. Rule and model from
    // the command line replace those of the input.
    if (m_rule) pattern::SetAreaRule(input.Area, m_rule->toStdString());
    if (m_model) input.Area.Model = *m_model;
    // Ages advance as in the window with its default "Color Each Generation";
    // once no Animal is left, nothing changes any more, unless the rule bears
    // cells with no neighbour.
    input.Area.Generation = 0;
    // The setting is the process's: given back once the steps are done.
    struct TThreadsFor {
        // Read before the constructor's body changes the setting. The destructor puts it back also
        // when a step or Save throws.
        int Before = step::Threads();
        explicit TThreadsFor(std::optional<int> n) {
            if (n) step::SetThreads(*n);
        }
        ~TThreadsFor() { step::SetThreads(Before); }
    } threads(m_threads);
    const bool bornFromNothing = BornFromNothing(input.Area.Rule);
    // A colony that dies out in the third step ends the loop after three steps even with --run
    // 1000000, and the saved cells are the same.
    for (std::int32_t g = 0; g < m_generations && (input.Area.Number > 0 || bornFromNothing); ++g)
        ComputeNextGeneration(input.Area, true);
    Save(m_files[1], input);
    result.Warning = m_warning;
    return result;
}

}  // namespace

// Only the first argument is looked at: "a.vorb --info" is no script command, and neither is
// "--info=a.vorb", as only --run takes its value after "=".
bool IsScriptCommand(const QStringList& arguments) {
    if (arguments.isEmpty()) return false;
    const QString& first = arguments.first();
    return first == QLatin1String("--run") || first.startsWith(QLatin1String("--run=")) ||
           first == QLatin1String("--convert") || first == QLatin1String("--info");
}

// Each call makes its own TScript, so no option is carried over to another command. Both kinds of
// failure end here with exit code 2 and an error line, without output or warning.
TScriptResult RunScriptCommand(const QStringList& arguments, int language) {
    TScript script(language);
    try {
        return script.Run(arguments);
    } catch (const TFailure& failure) {
        TScriptResult result;
        result.ExitCode = 2;
        result.Error = failure.Message;
        return result;
    } catch (const std::bad_alloc&) {
        TScriptResult result;
        result.ExitCode = 2;
        result.Error = lang::ScriptString(ScriptText::OutOfMemory, language) + QLatin1Char('\n');
        return result;
    }
}

}  // namespace vorb
