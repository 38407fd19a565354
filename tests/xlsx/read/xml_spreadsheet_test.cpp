// Excel's XML Spreadsheet text of a range read into a sheet range: styles
// with their parents, borders, rotation and stacked text, merged cells and
// the cells after them, rich text, numbers and dates, sizes in points.
#include <gtest/gtest.h>

#include "xlsx/read/xml_spreadsheet.h"

namespace {

constexpr TBorder kThin{TLineStyle::Continuous, TBorderWeight::Thin};
constexpr TBorder kMedium{TLineStyle::Continuous, TBorderWeight::Medium};

// As Range.Value(11) gives it: B2:E5 of a sheet.
constexpr std::u16string_view kRange = uR"(<?xml version="1.0"?>
<?mso-application progid="Excel.Sheet"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet"
 xmlns:o="urn:schemas-microsoft-com:office:office"
 xmlns:x="urn:schemas-microsoft-com:office:excel"
 xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet"
 xmlns:html="http://www.w3.org/TR/REC-html40">
 <Styles>
  <Style ss:ID="Default" ss:Name="Normal">
   <Alignment ss:Vertical="Center"/>
   <Font ss:FontName="ＭＳ Ｐゴシック" x:CharSet="128" ss:Size="11"/>
  </Style>
  <Style ss:ID="s62">
   <Borders>
    <Border ss:Position="Bottom" ss:LineStyle="Continuous" ss:Weight="1"/>
    <Border ss:Position="Left" ss:LineStyle="Double" ss:Weight="3"/>
    <Border ss:Position="Right" ss:LineStyle="Dash" ss:Weight="2"/>
    <Border ss:Position="Top" ss:LineStyle="Continuous" ss:Weight="3"/>
    <Border ss:Position="DiagonalLeft" ss:LineStyle="Continuous" ss:Weight="1"/>
    <Border ss:Position="DiagonalRight" ss:LineStyle="DashDotDot" ss:Weight="1"/>
   </Borders>
   <NumberFormat ss:Format="#,##0"/>
  </Style>
  <Style ss:ID="s63" ss:Parent="s62">
   <Alignment ss:Horizontal="Right" ss:Vertical="Center" ss:VerticalText="1"/>
   <Font ss:Size="14"/>
  </Style>
  <Style ss:ID="s64">
   <Alignment ss:Horizontal="Center" ss:Rotate="-90"/>
   <Borders>
    <Border ss:Position="Top" ss:LineStyle="Continuous" ss:Weight="2"/>
   </Borders>
   <NumberFormat ss:Format="Short Date"/>
  </Style>
 </Styles>
 <Worksheet ss:Name="仕上表">
  <Table ss:ExpandedColumnCount="4" ss:ExpandedRowCount="4" x:FullColumns="1"
   x:FullRows="1" ss:DefaultColumnWidth="54" ss:DefaultRowHeight="13.5">
   <Column ss:Width="80.25"/>
   <Column ss:Index="3" ss:Span="1" ss:Width="30"/>
   <Row ss:Height="27">
    <Cell ss:MergeAcross="1" ss:MergeDown="1" ss:StyleID="s62"><Data ss:Type="String">室名</Data></Cell>
    <Cell ss:StyleID="s63"><Data ss:Type="Number">1234.5</Data><Comment><Data>memo</Data></Comment></Cell>
    <Cell ss:StyleID="s64"><Data ss:Type="DateTime">2024-03-05T00:00:00.000</Data></Cell>
   </Row>
   <Row>
    <Cell><ss:Data ss:Type="String" xmlns="http://www.w3.org/TR/REC-html40"><B>太</B><Font html:Color="#FF0000">字</Font>&#10;二行</ss:Data></Cell>
   </Row>
   <Row ss:Index="4">
    <Cell ss:Index="2"><Data ss:Type="Boolean">1</Data></Cell>
    <Cell><Data ss:Type="Error">#N/A</Data></Cell>
   </Row>
  </Table>
 </Worksheet>
 <Worksheet ss:Name="他">
  <Table><Row><Cell><Data ss:Type="String">他の表</Data></Cell></Row></Table>
 </Worksheet>
</Workbook>
)";

TEST(XmlSpreadsheet, CellsWithTheirStylesMergesAndSizes) {
    TSheetRange range;
    ASSERT_EQ(ReadXmlSpreadsheet(kRange, {1, 1}, range), std::nullopt);
    EXPECT_EQ(range.origin, (TSheetPosition{1, 1}));
    ASSERT_EQ(range.rows, 4);
    ASSERT_EQ(range.columns, 4);
    EXPECT_EQ(range.widthUnit, TWidthUnit::Points);
    EXPECT_EQ(range.columnWidths, (std::vector<double>{80.25, 54, 30, 30}));
    EXPECT_EQ(range.rowHeights, (std::vector<double>{27, 13.5, 13.5, 13.5}));
    EXPECT_EQ(range.bodyFontSize, 11);
    EXPECT_EQ(range.merges, (std::vector<TCellArea>{{0, 0, 1, 1}}));

    const TRangeCell& merged = range.Cell(0, 0);
    EXPECT_EQ(merged.value, u"室名");
    EXPECT_EQ(merged.kind, TCellKind::Text);
    EXPECT_EQ(merged.look.borders, (TCellBorders{{TLineStyle::Double, TBorderWeight::Thin},
                                                 {TLineStyle::Continuous, TBorderWeight::Thick},
                                                 {TLineStyle::Dash, TBorderWeight::Medium},
                                                 kThin,
                                                 kThin,
                                                 {TLineStyle::DashDotDot, TBorderWeight::Thin}}));

    // After the merge across two columns; the comment's text is no value.
    const TRangeCell& number = range.Cell(0, 2);
    EXPECT_EQ(number.value, u"1234.5");
    EXPECT_EQ(number.shown, u"1,235");
    EXPECT_EQ(number.kind, TCellKind::Number);
    EXPECT_EQ(number.look.align, THorizontalAlign::Right);
    EXPECT_TRUE(number.look.verticalText);
    EXPECT_EQ(number.look.fontSize, 14);
    EXPECT_EQ(number.look.borders, merged.look.borders);  // from its parent

    const TRangeCell& date = range.Cell(0, 3);
    EXPECT_EQ(date.value, u"2024-03-05T00:00:00.000");
    EXPECT_EQ(date.shown, u"2024/3/5");
    EXPECT_EQ(date.kind, TCellKind::Date);
    EXPECT_EQ(date.look.align, THorizontalAlign::Center);
    EXPECT_EQ(date.look.rotation, 270);
    EXPECT_EQ(date.look.borders, (TCellBorders{{}, kMedium, {}, {}, {}, {}}));

    // Below the merged cells, the next cell without an index stands past them.
    EXPECT_EQ(range.Cell(1, 0).kind, TCellKind::Empty);
    EXPECT_EQ(range.Cell(1, 2).value, u"太字\n二行");
    EXPECT_EQ(range.Cell(1, 2).look, range.Cell(3, 0).look);  // the default style

    EXPECT_EQ(range.Cell(3, 1).shown, u"TRUE");
    EXPECT_EQ(range.Cell(3, 1).kind, TCellKind::Boolean);
    EXPECT_EQ(range.Cell(3, 2).shown, u"#N/A");
    EXPECT_EQ(range.Cell(3, 2).kind, TCellKind::Error);
}

TEST(XmlSpreadsheet, WithoutCountsTheTableEndsAtItsLastCell) {
    TSheetRange range;
    ASSERT_EQ(ReadXmlSpreadsheet(uR"(<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet"
        xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet"><Worksheet><Table>
        <Row ss:Index="2"><Cell ss:Index="3"><Data ss:Type="Number">0.5</Data></Cell></Row>
        </Table></Worksheet></Workbook>)",
                                 {}, range),
              std::nullopt);
    ASSERT_EQ(range.rows, 2);
    ASSERT_EQ(range.columns, 3);
    EXPECT_EQ(range.Cell(1, 2).shown, u"0.5");
    EXPECT_EQ(range.columnWidths, (std::vector<double>{48, 48, 48}));
}

TEST(XmlSpreadsheet, BrokenTextSaysWhereAndGivesNothing) {
    TSheetRange range;
    const std::optional<Text> reason = ReadXmlSpreadsheet(u"<Workbook>\n<Worksheet>\n</Workbook>", {}, range);
    ASSERT_NE(reason, std::nullopt);
    EXPECT_EQ(reason->rfind(u"broken XML at line 3", 0), 0u) << test_support::Utf8(*reason);
    EXPECT_EQ(range.rows, 0);
    ASSERT_NE(ReadXmlSpreadsheet(u"", {}, range), std::nullopt);
}

}  // namespace
