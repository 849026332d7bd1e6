/*
 * Checks the text signatures that describe host methods, first on their own and then against the
 * arguments and result type of a call. Parsing gives either parameter and result types or a reason
 * for refusal. The mismatch check builds on the same signature text and answers with an empty
 * string when a call fits. The tests are tables of cases, each run through one loop.
 */
#include <gtest/gtest.h>

#include "loom/platform/HostCallSignature.h"

namespace loom {
namespace {

using T = HostType;

struct GoodSignature {
    const char* text;
    std::vector<HostType> parameters;
    HostType result;
};

TEST(HostCallSignature, ParsesTheSignaturesHostCallsUse) {
    const GoodSignature cases[] = {
        {.text = "()V", .parameters = {}, .result = T::Void},
        {.text = "()Z", .parameters = {}, .result = T::Boolean},
        {.text = "()I", .parameters = {}, .result = T::Int},
        {.text = "()J", .parameters = {}, .result = T::Long},
        {.text = "()Ljava/lang/String;", .parameters = {}, .result = T::String},
        {.text = "(Ljava/lang/String;I)V", .parameters = {T::String, T::Int}, .result = T::Void},
        {.text = "(Ljava/lang/String;J)V", .parameters = {T::String, T::Long}, .result = T::Void},
        {.text = "(ZIJLjava/lang/String;)Ljava/lang/String;",
         .parameters = {T::Boolean, T::Int, T::Long, T::String},
         .result = T::String},
        {.text = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
         .parameters = {T::String, T::String, T::String, T::String, T::String, T::Int},
         .result = T::Void},
    };
    for (const GoodSignature& c : cases) {
        std::string error;
        const auto parsed = parseHostSignature(c.text, &error);
        // Stops the test here on failure, since the lines below dereference the optional.
        ASSERT_TRUE(parsed.has_value()) << c.text << ": " << error;
        EXPECT_EQ(parsed->parameters, c.parameters) << c.text;
        EXPECT_EQ(parsed->result, c.result) << c.text;
    }
}

// Each reason is a fragment searched for in the error, so the message may say more but must keep
// these words. Valid JVM types such as F, D and arrays are refused too, with the type named in the
// message, while Q and i are reported as unknown letters.
TEST(HostCallSignature, RejectsMalformedAndUnsupportedSignaturesWithAReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "does not start with '('"},
        {"V", "does not start with '('"},
        {" ()V", "does not start with '('"},
        {"(", "no ')'"},
        {"(I", "no ')'"},
        {"()", "ends where a type is expected"},
        {"()VV", "goes on after its return type"},
        {"(V)V", "void parameter"},
        {"(Ljava/lang/String)V", "without ';'"},
        {"(Ljava/lang/Object;)V", "only java/lang/String"},
        {"()Ljava/lang/CharSequence;", "only java/lang/String"},
        {"(F)V", "type 'F'"},
        {"(D)V", "type 'D'"},
        {"([I)V", "type '['"},
        {"(Q)V", "unknown type letter 'Q'"},
        {"(i)V", "unknown type letter 'i'"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        // The result must be empty as well as the reason set; "()" for example has its brackets
        // but no return type.
        EXPECT_FALSE(parseHostSignature(text, &error).has_value()) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << " gave: " << error;
    }
}

// Types have to match exactly, with no widening: an int 5 does not fit J, a long 5 does not fit I,
// and true does not fit I. Arguments are numbered from 1 in the messages. The result type is
// compared as well, so asking for void from a method that returns boolean is also a mismatch.
TEST(HostCallSignature, MismatchNamesWhatDoesNotFit) {
    using Args = std::vector<HostArg>;
    const struct {
        const char* signature;
        Args args;
        HostType expected;
        const char* mismatch;  // empty when the call fits
    } cases[] = {
        {.signature = "(Ljava/lang/String;I)V",
         .args = Args{std::string("tag"), std::int32_t{3}},
         .expected = T::Void,
         .mismatch = ""},
        {.signature = "(Ljava/lang/String;J)V",
         .args = Args{std::string("id"), std::int64_t{-5}},
         .expected = T::Void,
         .mismatch = ""},
        {.signature = "(Z)Z", .args = Args{true}, .expected = T::Boolean, .mismatch = ""},
        {.signature = "()Ljava/lang/String;", .args = Args{}, .expected = T::String, .mismatch = ""},
        {.signature = "(Ljava/lang/String;I)V",
         .args = Args{std::string("tag")},
         .expected = T::Void,
         .mismatch = "1 argument(s) passed, the signature wants 2"},
        {.signature = "()V",
         .args = Args{std::int32_t{1}},
         .expected = T::Void,
         .mismatch = "1 argument(s) passed, the signature wants 0"},
        {.signature = "(Ljava/lang/String;J)V",
         .args = Args{std::string("id"), std::int32_t{5}},
         .expected = T::Void,
         .mismatch = "argument 2 is int, the signature wants long"},
        {.signature = "(I)V",
         .args = Args{std::int64_t{5}},
         .expected = T::Void,
         .mismatch = "argument 1 is long, the signature wants int"},
        {.signature = "(Ljava/lang/String;)V",
         .args = Args{std::int32_t{5}},
         .expected = T::Void,
         .mismatch = "argument 1 is int, the signature wants String"},
        {.signature = "(I)V",
         .args = Args{true},
         .expected = T::Void,
         .mismatch = "argument 1 is boolean, the signature wants int"},
        {.signature = "()I",
         .args = Args{},
         .expected = T::Boolean,
         .mismatch = "the caller asks for boolean, the signature returns int"},
        {.signature = "()Z",
         .args = Args{},
         .expected = T::Void,
         .mismatch = "the caller asks for void, the signature returns boolean"},
        {.signature = "(F)V", .args = Args{}, .expected = T::Void, .mismatch = "type 'F'"},
    };
    // The last row passes no arguments to "(F)V" yet expects the parse reason, so an unsupported
    // signature has to be reported as such and not just as a wrong argument count.
    for (const auto& c : cases) {
        const std::string mismatch = hostCallMismatch(c.signature, c.args, c.expected);
        // A fitting call needs its own comparison: searching for an empty string succeeds in any
        // text, so the other branch would accept an unwanted message.
        if (std::string(c.mismatch).empty()) {
            EXPECT_EQ(mismatch, "") << c.signature;
        } else {
            EXPECT_NE(mismatch.find(c.mismatch), std::string::npos) << c.signature << " gave: " << mismatch;
        }
    }
}

}  // namespace
}  // namespace loom
