// The standard error report: every kind of runtime error ends the run with one
// line on stderr, the backend's dialog and status 1; nothing after it runs.
#include <gtest/gtest.h>

#include <ostream>
#include <functional>
#include <string>

#include "forms/checked.hpp"
#include "test_form.hpp"

namespace forms::testing {
namespace {

// One row of the table: `fail` runs inside cmdB's handler, `kind` supplies the middle of the
// expected line through errorKindName, and `message` must match the rest of it character for
// character.
struct ErrorCase {
  const char* name;
  std::function<void(TestForm&)> fail;
  ErrorKind kind;
  const char* message;  // the line is "mandelflight: <kind>: <message>"
};
// googletest finds this overload by argument-dependent lookup and prints a failing row by its
// name; its fallback for a struct it cannot print is a dump of raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }


class ErrorReport : public ::testing::TestWithParam<ErrorCase> {};

// The same expected text is checked in three places: the result's report has no newline, stderr
// has exactly one, and the backend must have recorded that single line and no other.
TEST_P(ErrorReport, EndsTheRunWithOneLineAndTheDialog) {
  const ErrorCase& c = GetParam();
  Harness h;
  clicksWithNestedDispatch(h);
  h.script.act["cmdB"] = [&](TestForm& f) {
    c.fail(f);
    // Reached only if `fail` returns normally; the joined log would then have an entry after
    // "cmdB" and the comparison below would fail.
    f.script.log.push_back("cmdB-returned");
  };
  ::testing::internal::CaptureStderr();
  const RunResult r = h.run();
  const std::string err = ::testing::internal::GetCapturedStderr();
  const std::string line = std::string("mandelflight: ") + errorKindName(c.kind) + ": " + c.message;
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.error, c.kind);
  EXPECT_EQ(r.report, line);
  EXPECT_EQ(err, line + "\n");
  EXPECT_EQ(h.backend.errors(), std::vector<std::string>{line});
  EXPECT_EQ(h.script.joined(), "Form_Load cmdA cmdB");
  // The error leaves from a handler inside the clicks' nested dispatch, so the nesting count has
  // to be taken back to 0 on that way out too.
  EXPECT_EQ(h.runtime().nesting(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ErrorReport,
    ::testing::Values(
        ErrorCase{"FailedStatus",
                  [](TestForm& f) { check(f.pictureBox("Picture1").setDrawWidth(0), "DrawWidth"); },
                  ErrorKind::FailedCall, "DrawWidth failed: invalid argument (5)"},
        ErrorCase{"Overflow", [](TestForm&) { (void)add16(32767, 1); }, ErrorKind::Overflow,
                  "16-bit sum gives 32768"},
        ErrorCase{"FloatingPoint",
                  [](TestForm&) {
                    // volatile keeps the compiler from working the quotient out beforehand, so the
                    // division really happens at run time and raises the floating-point flag.
                    volatile double zero = 0.0;
                    volatile double q = 1.0 / zero;
                    (void)q;
                    // The division itself only yields infinity and sets a flag; the error arises
                    // here, and the argument becomes the end of the message.
                    checkFloat("the delay");
                  },
                  ErrorKind::FloatingPoint, "division by zero in the delay"}),
    [](const ::testing::TestParamInfo<ErrorCase>& p) { return std::string(p.param.name); });

TEST(ErrorReport, AnErrorInTheLoadHandlerEndsTheRunBeforeTheWindowShows) {
  Harness h;
  // -32768 is the lowest 16-bit value, so taking 1 away gives -32769, the number quoted in the
  // message.
  h.script.act["Form_Load"] = [](TestForm&) { (void)sub16(-32768, 1); };
  // This click is scripted but must not be delivered: the log ends at "Form_Load", with no "cmdA".
  h.click(1, "cmdA");
  ::testing::internal::CaptureStderr();
  const RunResult r = h.run();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.error, ErrorKind::Overflow);
  EXPECT_EQ(err, "mandelflight: Overflow: 16-bit difference gives -32769\n");
  EXPECT_FALSE(h.backend.opened());
  EXPECT_EQ(h.backend.errors().size(), 1u);
  EXPECT_EQ(h.script.joined(), "Form_Load");
}

TEST(FaultHook, FailsTheNamedOperationAndTheTraceShowsIt) {
  Harness h;
  h.options.trace = true;
  // Returning true picks the operation that fails, here by both control and name; other operations
  // on Picture1, such as SetPicture, still go through.
  h.options.fault = [](std::string_view control, std::string_view op) {
    return control == "Picture1" && op == "PaintPicture";
  };
  h.script.act["Form_Load"] = [](TestForm& f) {
    PictureRef empty, sheet;
    check(f.loadPicture(empty), "LoadPicture");
    check(f.pictureBox("Picture1").setPicture(empty), "SetPicture");
    check(f.pictureBox("Picture2").getPicture(sheet), "Picture");
    // After the picture, the arguments are destination x, y, width, height, source x, y, width,
    // height and the raster operation. The trace numbers them from the destination x, so args[2]
    // is the width 4 and args[7] the source height 3.
    check(f.pictureBox("Picture1").paintPicture(sheet, 0, 0, std::int16_t(4), std::int16_t(3), std::int16_t(0),
                                                std::int16_t(0), std::int16_t(4), std::int16_t(3),
                                                std::int32_t{0xCC0020}),
          "PaintPicture");
    f.script.log.push_back("copied");
  };
  ::testing::internal::CaptureStderr();
  const RunResult r = h.run();
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.error, ErrorKind::FailedCall);
  EXPECT_EQ(r.report, "mandelflight: Operation failed: PaintPicture failed: injected failure (999)");
  EXPECT_EQ(h.script.joined(), "Form_Load");
  // Each operation made is traced once; the named one is the last and the only
  // one failed, with the arguments it was called with.
  const std::vector<OpRecord>& trace = h.runtime().trace();
  // The four are LoadPicture, SetPicture, Picture and PaintPicture; the pictureBox lookups add no
  // record. It is an ASSERT because back() needs a trace that isn't empty.
  ASSERT_EQ(trace.size(), 4u);
  const OpRecord& failed = trace.back();
  EXPECT_EQ(failed.control, "Picture1");
  EXPECT_EQ(failed.op, "PaintPicture");
  EXPECT_EQ(failed.status, Status::Injected);
  EXPECT_EQ(failed.args[2], 4.0);
  EXPECT_EQ(failed.args[7], 3.0);
  for (std::size_t i = 0; i + 1 < trace.size(); ++i) EXPECT_EQ(trace[i].status, Status::Ok) << trace[i].op;
  // The failed copy drew nothing.
  EXPECT_FALSE(h.control<PictureBox>("Picture1").hasCanvas());
}

TEST(Lookup, AMissingPictureBoxIsAFailedCall) {
  Harness h;
  // cmdA exists but is a button, so the lookup fails on kind just as it would on an unknown name.
  // It raises the error itself, with no check() around it.
  h.script.act["Form_Load"] = [](TestForm& f) { (void)f.pictureBox("cmdA"); };
  ::testing::internal::CaptureStderr();
  const RunResult r = h.run();
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(r.error, ErrorKind::FailedCall);
  EXPECT_EQ(r.report, "mandelflight: Operation failed: no picture box named cmdA");
}

}  // namespace
}  // namespace forms::testing
