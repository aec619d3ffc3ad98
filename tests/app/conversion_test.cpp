// The engine through the real window: exact texts after each change, the order of
// parses and writes, and what a failure leaves behind.
#include "case_name.h"
#include "formfixture.h"

#include <QSignalSpy>
#include <map>
#include <vector>

namespace {
const QStringList kStartUp = {"0,306644365258284", "1", "365,25", "8766", "525960", "31557600", "63250", "9460731,798"};
const char* const kDistanceEdits[] = {"Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit16", "Edit17", "Edit18"};
} // namespace

TEST_F(FormFixture, StartUpConvertsOneLightYear)
{
    EXPECT_EQ(distances(), kStartUp);
    EXPECT_TRUE(boxes.isEmpty());
    const QStringList constants = {text("Edit1"), text("Edit2"), text("Edit3"), text("Edit4"), text("Edit5"), text("Edit6")};
    EXPECT_EQ(constants, QStringList({"299792,5", "86400", "365,25", "149597870", "63250", "206265"}));
}

TEST_F(FormFixture, FactorsAreTheNearestExtendedValues)
{
    EXPECT_EQ(distfactors::H, 1.0L / 3600.0L);
    EXPECT_EQ(distfactors::M, 1.0L / 60.0L);
    EXPECT_EQ(distfactors::U, 1.0L / 1000000.0L);
}

struct ChangeCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> constants; // set first, no conversion
    const char* source;
    const char* typed;
    QStringList expected; // pc .. Mkm afterwards
    QString box;          // empty: no error box
};

class ChangeTest : public FormFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeTest, GivesExactTexts)
{
    const ChangeCase& c = GetParam();
    for (const auto& [name, value] : c.constants)
        edit(name)->SetText(QString::fromUtf8(value));
    EXPECT_EQ(distances(), kStartUp) << "a constant changed a distance at once";
    edit(c.source)->SetText(QString::fromUtf8(c.typed));
    EXPECT_EQ(distances(), c.expected);
    if (c.box.isEmpty()) {
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
    } else {
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes.front(), c.box);
        EXPECT_EQ(captions.front(), "Vantorel");
    }
}

const char* const kNotANumber = "n'est pas une valeur flottante correcte.";

INSTANTIATE_TEST_SUITE_P(
    Examples, ChangeTest,
    ::testing::Values(
        ChangeCase{"light-hours", {}, "Edit14", "1",
                   {"3,4981104866334E-5", "0,000114077116130504", "0,0416666666666667", "1", "60", "3600", "7,21537759525439", "1079,253"}, {}},
        ChangeCase{"km from the year, not Edit4", {{"Edit4", "1"}}, "Edit17", "1",
                   {"4,84813225704797E-6", "1,58102766798419E-5", "0,00577470355731225", "0,138592885375494", "8,31557312252964",
                    "498,934387351779", "1", "149,576787320158"}, {}},
        ChangeCase{"source kept as typed", {}, "Edit12", "1,50",
                   {"0,459966547887426", "1,50", "547,875", "13149", "788940", "47336400", "94875", "14191097,697"}, {}},
        ChangeCase{"negative", {}, "Edit12", "-1",
                   {"-0,306644365258284", "-1", "-365,25", "-8766", "-525960", "-31557600", "-63250", "-9460731,798"}, {}},
        ChangeCase{"lone separator is zero", {}, "Edit13", ",", {"0", "0", ",", "0", "0", "0", "0", "0"}, {}},
        ChangeCase{"empty text", {}, "Edit12", "", {kStartUp[0], "", kStartUp[2], kStartUp[3], kStartUp[4], kStartUp[5], kStartUp[6], kStartUp[7]},
                   QString("'' ") + kNotANumber},
        ChangeCase{"lone sign", {}, "Edit16", "-", {kStartUp[0], kStartUp[1], kStartUp[2], kStartUp[3], kStartUp[4], "-", kStartUp[6], kStartUp[7]},
                   QString("'-' ") + kNotANumber},
        ChangeCase{"pasted full stop", {}, "Edit12", "1.5", {kStartUp[0], "1.5", kStartUp[2], kStartUp[3], kStartUp[4], kStartUp[5], kStartUp[6], kStartUp[7]},
                   QString("'1.5' ") + kNotANumber},
        ChangeCase{"bad speed of light from pc", {{"Edit1", "abc"}}, "Edit11", "1",
                   {"1", "3,26110671936759", "1191,11922924901", "28586,8615019763", "1715211,69011858", "102912701,407115", "206265", kStartUp[7]},
                   QString("'abc' ") + kNotANumber},
        ChangeCase{"bad speed of light from Mkm", {{"Edit1", "abc"}}, "Edit18", "1",
                   {kStartUp[0], kStartUp[1], kStartUp[2], kStartUp[3], kStartUp[4], kStartUp[5], kStartUp[6], "1"}, QString("'abc' ") + kNotANumber},
        ChangeCase{"zero parsec from j-l", {{"Edit6", "0"}}, "Edit13", "2",
                   {kStartUp[0], "0,0054757015742642", "2", kStartUp[3], kStartUp[4], kStartUp[5], kStartUp[6], kStartUp[7]},
                   "Division flottante par zéro."},
        ChangeCase{"zero parsec from a-l", {{"Edit6", "0"}}, "Edit12", "2",
                   {kStartUp[0], "2", kStartUp[2], kStartUp[3], kStartUp[4], kStartUp[5], kStartUp[6], kStartUp[7]}, "Division flottante par zéro."},
        ChangeCase{"zero over zero", {{"Edit5", "0"}}, "Edit11", "0",
                   {"0", kStartUp[1], kStartUp[2], kStartUp[3], kStartUp[4], kStartUp[5], kStartUp[6], kStartUp[7]}, "Opération flottante incorrecte."},
        ChangeCase{"overflow", {}, "Edit11", "1E4930",
                   {"1E4930", kStartUp[1], kStartUp[2], kStartUp[3], kStartUp[4], kStartUp[5], kStartUp[6], kStartUp[7]}, "Débordement flottant."}),
    fixture::NamedByWhat());

TEST_F(FormFixture, UnchangedTargetsAreNotRewritten)
{
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const char* name : kDistanceEdits)
        spies.push_back(std::make_unique<QSignalSpy>(edit(name), &QLineEdit::textChanged));
    edit("Edit12")->SetText("1,0");
    EXPECT_EQ(distances()[0], kStartUp[0]);
    for (std::size_t i = 0; i < spies.size(); ++i)
        EXPECT_EQ(spies[i]->count(), i == 1 ? 1 : 0) << kDistanceEdits[i];
}

TEST_F(FormFixture, ConstantsTakeEffectAtTheNextConversion)
{
    edit("Edit3")->SetText("365");
    edit("Edit4")->SetText("1");
    EXPECT_EQ(distances(), kStartUp);
    edit("Edit12")->SetText("2");
    EXPECT_EQ(text("Edit13"), "730");
    edit("Edit4")->SetText("42");
    EXPECT_EQ(text("Edit13"), "730");
}

TEST_F(FormFixture, RecoversAfterAFailure)
{
    edit("Edit12")->SetText("-");
    ASSERT_EQ(boxes.size(), 1);
    edit("Edit12")->SetText("-1");
    EXPECT_EQ(text("Edit11"), "-0,306644365258284");
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(FormFixture, FullStopSettingsFailAtStartUpAfterWritingPc)
{
    build(QStringLiteral("en_US"));
    EXPECT_EQ(distances(), QStringList({"0.306644365258284", "1", "1", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(boxes, QStringList({"'365,25' n'est pas une valeur flottante correcte."}));
}

// The order of parses and writes, written out independently for each source:
// each step's target and the constants it parses, in order.
struct Step {
    const char* target;
    std::vector<const char*> constants;
};
const std::map<std::string, std::vector<Step>> kTables = {
    {"Edit11", {{"Edit12", {"Edit6", "Edit5"}}, {"Edit13", {"Edit3"}}, {"Edit14", {"Edit2"}}, {"Edit15", {"Edit2"}}, {"Edit16", {"Edit2"}}, {"Edit17", {"Edit5"}}, {"Edit18", {"Edit1"}}}},
    {"Edit12", {{"Edit11", {"Edit5", "Edit6"}}, {"Edit13", {"Edit3"}}, {"Edit14", {"Edit2"}}, {"Edit15", {"Edit2"}}, {"Edit16", {"Edit2"}}, {"Edit17", {"Edit5"}}, {"Edit18", {"Edit1"}}}},
    {"Edit13", {{"Edit12", {"Edit3"}}, {"Edit11", {"Edit5", "Edit6"}}, {"Edit14", {"Edit2"}}, {"Edit15", {"Edit2"}}, {"Edit16", {"Edit2"}}, {"Edit17", {"Edit5"}}, {"Edit18", {"Edit1"}}}},
    {"Edit14", {{"Edit12", {"Edit3", "Edit2"}}, {"Edit11", {"Edit5", "Edit6"}}, {"Edit13", {"Edit3"}}, {"Edit15", {"Edit2"}}, {"Edit16", {"Edit2"}}, {"Edit17", {"Edit5"}}, {"Edit18", {"Edit1"}}}},
    {"Edit15", {{"Edit12", {"Edit3", "Edit2"}}, {"Edit11", {"Edit5", "Edit6"}}, {"Edit13", {"Edit3"}}, {"Edit14", {"Edit2"}}, {"Edit16", {"Edit2"}}, {"Edit17", {"Edit5"}}, {"Edit18", {"Edit1"}}}},
    {"Edit16", {{"Edit12", {"Edit3", "Edit2"}}, {"Edit11", {"Edit5", "Edit6"}}, {"Edit13", {"Edit3"}}, {"Edit14", {"Edit2"}}, {"Edit15", {"Edit2"}}, {"Edit17", {"Edit5"}}, {"Edit18", {"Edit1"}}}},
    {"Edit17", {{"Edit12", {"Edit5"}}, {"Edit11", {"Edit5", "Edit6"}}, {"Edit13", {"Edit3"}}, {"Edit14", {"Edit2"}}, {"Edit15", {"Edit2"}}, {"Edit16", {"Edit2"}}, {"Edit18", {"Edit1"}}}},
    {"Edit18", {{"Edit12", {"Edit1", "Edit2", "Edit3"}}, {"Edit11", {"Edit5", "Edit6"}}, {"Edit13", {"Edit3"}}, {"Edit14", {"Edit2"}}, {"Edit15", {"Edit2"}}, {"Edit16", {"Edit2"}}, {"Edit17", {"Edit5"}}}},
};

TEST_F(FormFixture, AFailingConstantLeavesExactlyTheEarlierTargetsWritten)
{
    for (const auto& [source, steps] : kTables) {
        for (const char* constant : {"Edit1", "Edit2", "Edit3", "Edit5", "Edit6"}) {
            build(QStringLiteral("fr_FR"));
            const QString bad = QStringLiteral("x") + constant;
            edit(constant)->SetText(bad);
            QStringList written;
            std::vector<std::unique_ptr<QSignalSpy>> spies;
            for (const char* name : kDistanceEdits)
                if (source != name)
                    QObject::connect(edit(name), &QLineEdit::textChanged, form, [&written, name] { written << name; });
            edit(source.c_str())->SetText("2");

            QStringList expected;
            for (const Step& step : steps) {
                if (std::find_if(step.constants.begin(), step.constants.end(), [&](const char* c) { return QString(c) == constant; })
                    != step.constants.end())
                    break;
                expected << step.target;
            }
            SCOPED_TRACE(source + " with bad " + constant);
            EXPECT_EQ(written, expected);
            EXPECT_EQ(boxes, QStringList({"'" + bad + "' " + kNotANumber}));
        }
    }
}

TEST_F(FormFixture, WithinAStepConstantsAreParsedInTheirListedOrder)
{
    for (const auto& [source, steps] : kTables) {
        build(QStringLiteral("fr_FR"));
        for (const char* constant : {"Edit1", "Edit2", "Edit3", "Edit5", "Edit6"})
            edit(constant)->SetText(QStringLiteral("x") + constant);
        edit(source.c_str())->SetText("2");
        SCOPED_TRACE(source);
        EXPECT_EQ(boxes, QStringList({QStringLiteral("'x") + steps.front().constants.front() + "' " + kNotANumber}));
    }
}
