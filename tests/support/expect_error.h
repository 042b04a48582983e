// EXPECT_THROW_MSG(statement, Type, "text"): the statement throws a Type (or
// a type derived from it) whose what() is exactly "text". Any other outcome
// (nothing thrown, another type, another text) is a non-fatal failure.
#pragma once

#include <exception>
#include <string>

#include <gtest/gtest.h>

namespace test_support {

// What the exception being handled says of itself, for failure messages.
inline std::string describe_current_exception() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "an exception not derived from std::exception";
  }
}

}  // namespace test_support

#define EXPECT_THROW_MSG(statement, Type, expected_text)                               \
  do {                                                                                 \
    bool expect_throw_msg_thrown = false;                                              \
    try {                                                                              \
      statement;                                                                       \
    } catch (const Type& expect_throw_msg_error) {                                     \
      expect_throw_msg_thrown = true;                                                  \
      EXPECT_EQ(std::string(expect_throw_msg_error.what()), std::string(expected_text)) \
          << "thrown by: " #statement;                                                 \
    } catch (...) {                                                                    \
      expect_throw_msg_thrown = true;                                                  \
      ADD_FAILURE() << #statement " threw other than " #Type ": "                      \
                    << ::test_support::describe_current_exception();                   \
    }                                                                                  \
    if (!expect_throw_msg_thrown) ADD_FAILURE() << #statement " threw nothing";        \
  } while (false)
