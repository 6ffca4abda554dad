// Names for the rows of table-driven tests: a row's name with every character but letters and digits as "_",
// so that each row is a test of its own under CTest, named after what it checks.
#pragma once

#include <cctype>
#include <string>

struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const
    {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    }
};
