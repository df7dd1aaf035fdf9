// Each reader on a fixture the test makes: Excel through python3-xlwt, dBase
// and FoxPro through python3-dbf, Paradox through pxlib's own writer. Names,
// types, type numbers and texts, CP932 texts, dates and empty values.
extern "C" {  // the header declares C functions without saying so
#include <paradox.h>
}

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "database/data_access.h"
#include "database/field_types.h"
#include "database/source_kind.h"
#include "support/temp_folder.h"

// Writes small Excel, dBase, FoxPro and Paradox files and reads them back through the same session
// interface, comparing table names, field types and displayed texts. A helper runs a Python script
// or pxlib to make the fixture, another opens it by its kind number, and shared helpers compare
// fields and values. If a Python fixture cannot be made the test skips, while a failed Paradox
// fixture fails it. The printing function stands in the global namespace beside QString, where
// GoogleTest finds it by argument lookup, so failures show readable text. The last test feeds
// damaged files to the readers and expects one common message.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zevra::db {
namespace {

// Runs a python3 script with the fixture path as its argument. Empty when
// it worked, else why not.
QString runPython(const QString& script, const QString& path) {
    // Debian's own interpreter, which has Debian's python3-xlwt and python3-dbf.
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
    QProcess p;
    p.start(python, {QStringLiteral("-c"), script, path});
    // Covers both a missing interpreter and a script that runs longer than a minute; the text
    // becomes the reason for skipping.
    if (!p.waitForFinished(60000)) return QStringLiteral("python3 did not finish");
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString::fromUtf8(p.readAllStandardError());
    return {};
}

std::unique_ptr<DataSession> openFile(const QString& path, int kind) {
    SessionRequest r;
    r.DBFlTyp = kind;
    r.DtSrcName = path;
    // The folder is a made-up one and the settings are the defaults, so the kind number and the
    // path have to be enough to open the file.
    r.plan = planConnection(kind, path, QStringLiteral("/nowhere"), {});
    return DataSession::open(r);
}

struct FieldRow {
    const char* name;
    int type;
};

void expectFields(const RecordSet& rs, std::initializer_list<FieldRow> rows) {
    // The size is asserted first because the loop indexes the record set by the expected rows. The
    // ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(rs.fields.size(), rows.size());
    size_t i = 0;
    for (const FieldRow& f : rows) {
        EXPECT_EQ(rs.fields[i].name, QString::fromUtf8(f.name)) << i;
        EXPECT_EQ(rs.fields[i].type, f.type) << f.name;
        ++i;
    }
}

QString shown(const RecordSet& rs, size_t row, size_t field) {
    // The text depends on the field's type as well as the value: with type 7, a date from the
    // Excel sheet reads 2024/01/31.
    return displayText(rs.rows[row][field], rs.fields[field].type);
}

TEST(Readers, ExcelSheetsAreTables) {
    test::TempFolder tmp;
    const QString path = tmp.path("book.xls");
    const QString why = runPython(QStringLiteral(R"(
import sys, datetime, xlwt
wb = xlwt.Workbook(encoding='utf-8')
ws = wb.add_sheet('Sheet1')
date = xlwt.easyxf(num_format_str='YYYY-MM-DD')
for c, h in enumerate(['No', '名前', 'Price', 'When']): ws.write(0, c, h)
ws.write(1, 0, 1); ws.write(1, 1, 'りんご'); ws.write(1, 2, 1.5); ws.write(1, 3, datetime.date(2024, 1, 31), date)
ws.write(2, 0, 2); ws.write(2, 2, 3); ws.write(2, 3, datetime.date(2023, 12, 1), date)
wb.add_sheet('空')
wb.save(sys.argv[1])
)"), path);
    if (!why.isEmpty()) GTEST_SKIP() << "no Excel fixture: " << why.toStdString();
    auto s = openFile(path, 102);
    EXPECT_EQ(s->reader(), Reader::Excel);
    const auto tables = s->tables();
    ASSERT_EQ(tables.size(), 2u);
    // Each sheet name gets a $ appended, and the sheet without cells is listed as well.
    EXPECT_EQ(tables[0].name, "Sheet1$");
    EXPECT_EQ(tables[1].name, "空$");
    const RecordSet rs = s->query(QStringLiteral("SELECT * FROM [Sheet1$]"), true);
    ASSERT_EQ(rs.RecordCount(), 2);
    // The first row supplies the names. No holds only 1 and 2 but is still type 5, the floating
    // type, while the cells with a date format make When type 7.
    expectFields(rs, {{"No", 5}, {"名前", 202}, {"Price", 5}, {"When", 7}});
    EXPECT_EQ(shown(rs, 0, 1), "りんご");
    EXPECT_EQ(shown(rs, 0, 2), "1.5");
    EXPECT_EQ(shown(rs, 0, 3), "2024/01/31");
    // The script wrote no cell here, and that reads as null, not as empty text.
    EXPECT_TRUE(rs.rows[1][1].isNull());
    // Only the row of 1 December 2023 lies before the date between the # signs; 31 January 2024
    // does not.
    EXPECT_EQ(s->query(QStringLiteral("SELECT * FROM [Sheet1$] WHERE [When] < #1/1/2024#"), false).RecordCount(), 1);
}

TEST(Readers, DBaseTable) {
    test::TempFolder tmp;
    const QString path = tmp.path("people.dbf");
    const QString why = runPython(QStringLiteral(R"(
import sys, datetime, dbf
t = dbf.Table(sys.argv[1], 'name C(10); qty N(5,0); price N(8,2); born D; ok L', dbf_type='db3', codepage='cp932')
t.open(dbf.READ_WRITE)
t.append(('山田', 3, 12.5, datetime.date(2001, 2, 3), True))
t.append(('Smith', 0, 0.25, None, False))
t.append(('gone', 1, 1, None, False))
dbf.delete(t[2])
t.close()
)"), path);
    if (!why.isEmpty()) GTEST_SKIP() << "no dBase fixture: " << why.toStdString();
    auto s = openFile(path, kDBase);
    EXPECT_EQ(s->reader(), Reader::DBase);
    ASSERT_EQ(s->tables().size(), 1u);
    EXPECT_EQ(s->tables()[0].name, "people");
    const RecordSet rs = s->query(QStringLiteral("SELECT * FROM [people]"), true);
    ASSERT_EQ(rs.RecordCount(), 2);  // the deleted record is not a record
    // Names come back in capitals. The decimals decide the numeric type: N(5,0) gives the integer
    // type 3 and N(8,2) the floating type 5.
    expectFields(rs, {{"NAME", 202}, {"QTY", 3}, {"PRICE", 5}, {"BORN", 7}, {"OK", 11}});
    EXPECT_EQ(shown(rs, 0, 0), "山田");
    EXPECT_EQ(shown(rs, 0, 1), "3");
    EXPECT_EQ(shown(rs, 0, 2), "12.5");
    EXPECT_EQ(shown(rs, 0, 3), "2001/02/03");
    EXPECT_EQ(shown(rs, 0, 4), "True");
    EXPECT_EQ(shown(rs, 1, 2), "0.25");
    EXPECT_TRUE(rs.rows[1][3].isNull());
    EXPECT_EQ(shown(rs, 1, 4), "False");
}

TEST(Readers, FoxProBinaryFields) {
    test::TempFolder tmp;
    const QString path = tmp.path("fox.dbf");
    const QString why = runPython(QStringLiteral(R"(
import sys, datetime, dbf
t = dbf.Table(sys.argv[1], 'id I; amount B; cost Y; stamp T; title C(8)', dbf_type='vfp', codepage='cp932')
t.open(dbf.READ_WRITE)
t.append((-7, 2.75, 12.5, datetime.datetime(2020, 5, 6, 7, 8, 9), 'ｶﾅ漢字'))
t.close()
)"), path);
    if (!why.isEmpty()) GTEST_SKIP() << "no FoxPro fixture: " << why.toStdString();
    auto s = openFile(path, kFoxPro);
    const RecordSet rs = s->query(QStringLiteral("SELECT * FROM [fox]"), true);
    ASSERT_EQ(rs.RecordCount(), 1);
    // These fields are stored in binary form, unlike the digits of the dBase table. The currency
    // field keeps a type of its own, 6, which the last check relies on.
    expectFields(rs, {{"ID", 3}, {"AMOUNT", 5}, {"COST", 6}, {"STAMP", 7}, {"TITLE", 202}});
    EXPECT_EQ(shown(rs, 0, 0), "-7");
    EXPECT_EQ(shown(rs, 0, 1), "2.75");
    EXPECT_EQ(shown(rs, 0, 2), "12.5");
    EXPECT_EQ(shown(rs, 0, 3), "2020/05/06 07:08:09");
    // In CP932 the half-width kana take one byte each and the kanji two, so the text uses 6 of the
    // field's 8 bytes.
    EXPECT_EQ(shown(rs, 0, 4), "ｶﾅ漢字");
    EXPECT_EQ(FldTypTr(rs.fields[2].type), "CURRENCY型 (Money型) 通貨型");
}

// A Paradox table written with pxlib itself.
bool writeParadox(const QString& path) {
    pxdoc_t* px = PX_new();
    if (!px) return false;
    // Allocated through the document's own allocator because pxlib keeps the array and the names
    // and frees them with the document.
    auto* fields = static_cast<pxfield_t*>(px->malloc(px, 4 * sizeof(pxfield_t), "fixture"));
    const struct {
        const char* name;
        char type;
        int len;
    } defs[] = {{"Name", pxfAlpha, 12}, {"Qty", pxfLong, 4}, {"Price", pxfNumber, 8}, {"Born", pxfDate, 4}};
    for (int i = 0; i < 4; ++i) {
        fields[i].px_fname = static_cast<char*>(px->malloc(px, std::strlen(defs[i].name) + 1, "fixture"));
        std::strcpy(fields[i].px_fname, defs[i].name);
        fields[i].px_ftype = defs[i].type;
        fields[i].px_flen = defs[i].len;
        fields[i].px_fdc = 0;
    }
    if (PX_create_file(px, fields, 4, path.toLocal8Bit().constData(), pxfFileTypNonIndexDB) < 0) {
        PX_delete(px);
        return false;
    }
    const int size = PX_get_recordsize(px);
    std::vector<char> data(static_cast<size_t>(size));
    // Fills one record at fixed offsets that follow the field lengths: Name at 0 with 12 bytes,
    // Qty at 12 with 4, Price at 16 with 8, Born at 24 with 4. Changing a length in defs means
    // changing these too.
    const auto put = [&](const char* name, int qty, double price, int y, int m, int d) {
        // The buffer is reused, so it is cleared to keep the first record's date out of the
        // second.
        std::fill(data.begin(), data.end(), 0);
        PX_put_data_alpha(px, data.data(), 12, const_cast<char*>(name));
        PX_put_data_long(px, data.data() + 12, 4, qty);
        PX_put_data_double(px, data.data() + 16, 8, price);
        // Year 0 means no date: the four bytes stay zero, and the reader is expected to give null
        // for them.
        if (y) PX_put_data_long(px, data.data() + 24, 4, static_cast<int>(PX_GregorianToSdn(y, m, d) - 1721425L));
        PX_put_record(px, data.data());
    };
    put("Widget", 5, 9.75, 2022, 3, 4);
    put("Gadget", -2, 0.5, 0, 0, 0);
    PX_close(px);
    PX_delete(px);
    return true;
}

TEST(Readers, ParadoxTable) {
    test::TempFolder tmp;
    const QString path = tmp.path("stock.db");
    ASSERT_TRUE(writeParadox(path));
    auto s = openFile(path, 103);
    EXPECT_EQ(s->reader(), Reader::Paradox);
    ASSERT_EQ(s->tables().size(), 1u);
    // The table takes its name from the file, without the suffix.
    EXPECT_EQ(s->tables()[0].name, "stock");
    const RecordSet rs = s->query(QStringLiteral("SELECT * FROM [stock]"), true);
    ASSERT_EQ(rs.RecordCount(), 2);
    expectFields(rs, {{"Name", 202}, {"Qty", 3}, {"Price", 5}, {"Born", 7}});
    EXPECT_EQ(shown(rs, 0, 0), "Widget");
    EXPECT_EQ(shown(rs, 0, 1), "5");
    EXPECT_EQ(shown(rs, 0, 2), "9.75");
    EXPECT_EQ(shown(rs, 0, 3), "2022/03/04");
    EXPECT_EQ(shown(rs, 1, 1), "-2");
    EXPECT_TRUE(rs.rows[1][3].isNull());
}

TEST(Readers, BrokenFilesGiveAMessage) {
    test::TempFolder tmp;
    QByteArray jet(4096, '\0');
    // The signature has 15 characters and replaces 15 bytes, so the size stays 4096. The header
    // looks like a Jet database while the rest is zeros, which takes the reader past a mere
    // signature check.
    jet.replace(4, 15, "Standard Jet DB");
    tmp.write("broken.mdb", jet);
    tmp.write("broken.xls", "not a workbook");
    tmp.write("broken.dbf", "x");
    tmp.write("broken.db", "not paradox at all");
    const struct {
        const char* file;
        int kind;
    } rows[] = {{"broken.mdb", 100}, {"broken.xls", 102}, {"broken.dbf", kDBase}, {"broken.db", 103}};
    for (const auto& row : rows) {
        try {
            // Opening has to throw. If it returns, the next line records a failure, and the loop
            // still goes on to the other kinds.
            openFile(tmp.path(QString::fromUtf8(row.file)), row.kind);
            ADD_FAILURE() << row.file << " opened";
        } catch (const DbFault& f) {
            EXPECT_EQ(f.text, "読み込めないファイル  " + tmp.path(QString::fromUtf8(row.file))) << row.file;
        }
    }
}

}  // namespace
}  // namespace zevra::db
