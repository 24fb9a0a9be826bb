// Arithmetic as Oracle reads and computes it. SQLite binds || tighter than *
// and /, divides integers as integers, adds text as numbers and computes in
// binary; Oracle puts || level with + and -, below * and /, computes in
// decimal and adds days to dates. Each run of operands joined by + - || * /
// is parsed with Oracle's precedence and written back as calls of the
// engine's exact operators (functions_operators.cpp):
//   - a * b and a / b become ORA_MUL(a, b) and ORA_DIV(a, b);
//   - a + b, a - b and a || b become ORA_ADD, ORA_SUB and ORA_CONCAT, left
//     to right; a long chain becomes one ORA_ARITH(a, '+', b, '-', c, ...)
//     (or ORA_CONCAT(a, b, ...) for || alone), so its nesting stays flat;
//   - -x becomes ORA_NEG(x) unless x is a number written out;
//   - a run of two or more of + - * / without || becomes one call,
//     ORA_CALC('ab*c-', a, b, c): the operations in postfix over the
//     operands, so a row pays one call, not one per operator.
// A run with nothing to rewrite is copied token for token. Each token is
// parsed once at its level and written once: the whole rule is linear.

#include "dialect_rules.h"

#include <QSet>

namespace norva::db::sqlite::rules {

namespace {

using Kind = SqlToken::Kind;

enum class Op { Add, Subtract, Concat, Multiply, Divide };

// SQLite takes at most 127 arguments in a call: an ORA_CONCAT call takes
// 127 operands, an ORA_ARITH call 63 (and 62 operators).
constexpr std::size_t kConcatOperandsPerCall = 127;
constexpr std::size_t kArithOperandsPerCall = 63;
// Chains of up to this many + - || nest as calls of two operands each.
constexpr std::size_t kNestedOperators = 8;

struct Factor {
    std::vector<std::size_t> signs; // unary + and -
    std::size_t first = 0;          // the primary: [first, end)
    std::size_t end = 0;
};

struct Term {
    std::vector<Factor> factors;
    std::vector<Op> ops; // between factors: Multiply or Divide
};

struct Sum {
    std::vector<Term> terms;
    std::vector<Op> ops; // between terms: Add, Subtract or Concat
    std::size_t first = 0;
    std::size_t end = 0; // after the last token of the last term
};

class ExpressionRewriter {
public:
    explicit ExpressionRewriter(const Tokens& t) : t_(t), partner_(matchBrackets(t)) {}

    Tokens run()
    {
        out_.reserve(t_.size() + t_.size() / 4);
        list(0, t_.size());
        return std::move(out_);
    }

private:
    // Any stretch of tokens: operands found in it are parsed as runs.
    void list(std::size_t begin, std::size_t end)
    {
        std::size_t i = begin;
        while (i < end) {
            if (!isSignificant(t_[i])) {
                out_.push_back(t_[i]);
                ++i;
                continue;
            }
            Sum sum;
            if (parseSum(i, end, sum)) {
                emitSum(sum);
                i = sum.end;
                continue;
            }
            out_.push_back(t_[i]);
            ++i;
        }
    }

    bool isBracketOpen(std::size_t i, std::size_t end) const
    {
        return partner_[i] != noToken && partner_[i] > i && partner_[i] < end;
    }

    static bool isOperandName(const SqlToken& tok)
    {
        return tok.is(Kind::QuotedIdentifier) || (tok.is(Kind::Identifier) && !isKeyword(tok));
    }

    static bool isNamePart(const SqlToken& tok)
    {
        return tok.is(Kind::Identifier) || tok.is(Kind::QuotedIdentifier);
    }

    // The index after the primary that starts at `i`, or noToken: a
    // literal, a parameter, a bracket, a CASE ... END, or a dotted name
    // with its argument list and OVER (...) if any.
    std::size_t primaryEnd(std::size_t i, std::size_t end) const
    {
        const SqlToken& tok = t_[i];
        if (tok.is(Kind::Number) || tok.is(Kind::String) || tok.is(Kind::Parameter))
            return i + 1;
        if (tok.isSymbol("(") || tok.isWord("CASE"))
            return isBracketOpen(i, end) ? partner_[i] + 1 : noToken;
        if (!isOperandName(tok))
            return noToken;
        std::size_t k = i + 1;
        while (k + 1 < end && t_[k].isSymbol(".") && isNamePart(t_[k + 1]))
            k += 2;
        std::size_t open = nextSignificant(t_, k, end);
        if (open >= end || !t_[open].isSymbol("(") || !isBracketOpen(open, end))
            return k;
        k = partner_[open] + 1;
        const std::size_t over = nextSignificant(t_, k, end);
        if (over >= end || !t_[over].isWord("OVER"))
            return k;
        open = nextSignificant(t_, over + 1, end);
        if (open >= end || !t_[open].isSymbol("(") || !isBracketOpen(open, end))
            return k;
        return partner_[open] + 1;
    }

    bool parseFactor(std::size_t i, std::size_t end, Factor& f) const
    {
        while (i < end && (t_[i].isSymbol("-") || t_[i].isSymbol("+"))) {
            f.signs.push_back(i);
            i = nextSignificant(t_, i + 1, end);
        }
        if (i >= end)
            return false;
        const std::size_t after = primaryEnd(i, end);
        if (after == noToken)
            return false;
        f.first = i;
        f.end = after;
        return true;
    }

    bool parseTerm(std::size_t i, std::size_t end, Term& term, std::size_t& after) const
    {
        Factor first;
        if (!parseFactor(i, end, first))
            return false;
        term.factors.push_back(first);
        after = first.end;
        for (;;) {
            const std::size_t op = nextSignificant(t_, after, end);
            if (op >= end || !(t_[op].isSymbol("*") || t_[op].isSymbol("/")))
                return true;
            Factor next;
            if (!parseFactor(nextSignificant(t_, op + 1, end), end, next))
                return true;
            term.ops.push_back(t_[op].isSymbol("*") ? Op::Multiply : Op::Divide);
            term.factors.push_back(next);
            after = next.end;
        }
    }

    bool parseSum(std::size_t i, std::size_t end, Sum& sum) const
    {
        Term first;
        std::size_t after = 0;
        if (!parseTerm(i, end, first, after))
            return false;
        sum.first = i;
        sum.terms.push_back(std::move(first));
        for (;;) {
            const std::size_t op = nextSignificant(t_, after, end);
            if (op >= end || !(t_[op].isSymbol("+") || t_[op].isSymbol("-") || t_[op].isSymbol("||")))
                break;
            Term next;
            std::size_t nextAfter = 0;
            if (!parseTerm(nextSignificant(t_, op + 1, end), end, next, nextAfter))
                break;
            sum.ops.push_back(t_[op].isSymbol("+") ? Op::Add : t_[op].isSymbol("-") ? Op::Subtract : Op::Concat);
            sum.terms.push_back(std::move(next));
            after = nextAfter;
        }
        sum.end = after;
        return true;
    }

    // A number SQLite reads as written (not the BLOB of a long one).
    bool isNumberLiteral(const Factor& f) const
    {
        return t_[f.first].is(Kind::Number) && f.end == f.first + 1 && !t_[f.first].text.startsWith(u'X');
    }

    // A minus that is not part of a number written out.
    bool needsNegation(const Factor& f) const
    {
        for (std::size_t sign : f.signs) {
            if (t_[sign].isSymbol("-") && !isNumberLiteral(f))
                return true;
        }
        return false;
    }

    bool needsRewrite(const Sum& sum) const
    {
        if (!sum.ops.empty())
            return true;
        const Term& term = sum.terms.front();
        return term.factors.size() > 1 || needsNegation(term.factors.front());
    }

    // ---------------------------------------------------------------------
    // Writing

    void putSymbol(const char* symbol) { out_.push_back(symbolToken(symbol)); }
    void putWord(const char* w) { out_.push_back(word(w)); }

    // Tokens as they are, the inside of each bracket read as a list.
    void copy(std::size_t first, std::size_t end)
    {
        for (std::size_t i = first; i < end; ++i) {
            if (const std::size_t after = emitSumOfCalc(i, end); after != noToken) {
                i = after - 1;
                continue;
            }
            out_.push_back(t_[i]);
            if (isBracketOpen(i, end)) {
                list(i + 1, partner_[i]);
                i = partner_[i];
                out_.push_back(t_[i]);
            }
        }
    }

    // A factor with its signs: a number written out keeps them; anything
    // else is negated by ORA_NEG once per minus.
    void emitFactor(const Factor& f)
    {
        if (isNumberLiteral(f) || !needsNegation(f)) {
            for (std::size_t sign : f.signs)
                out_.push_back(t_[sign]);
            copy(f.first, f.end);
            return;
        }
        int minuses = 0;
        for (std::size_t sign : f.signs)
            minuses += t_[sign].isSymbol("-") ? 1 : 0;
        for (int k = 0; k < minuses; ++k) {
            putWord("ORA_NEG");
            putSymbol("(");
        }
        copy(f.first, f.end);
        for (int k = 0; k < minuses; ++k)
            putSymbol(")");
    }

    void separator()
    {
        putSymbol(",");
        out_.push_back(spaceToken());
    }

    // f0 * f1 / f2 ... as ORA_DIV(ORA_MUL(f0, f1), f2) ...
    void emitTerm(const Term& term)
    {
        for (std::size_t k = term.ops.size(); k-- > 0;) {
            putWord(term.ops[k] == Op::Multiply ? "ORA_MUL" : "ORA_DIV");
            putSymbol("(");
        }
        emitFactor(term.factors.front());
        for (std::size_t k = 0; k < term.ops.size(); ++k) {
            separator();
            emitFactor(term.factors[k + 1]);
            putSymbol(")");
        }
    }

    // The operands and postfix program of a run without ||; false when it
    // has more operands than letters.
    bool calcProgram(const Sum& sum, QString& program, std::vector<const Factor*>& operands) const
    {
        const auto factor = [&](const Factor& f) {
            if (operands.size() >= 26)
                return false;
            program += QChar(u'a' + static_cast<char16_t>(operands.size()));
            operands.push_back(&f);
            if (!isNumberLiteral(f)) {
                for (std::size_t sign : f.signs) {
                    if (t_[sign].isSymbol("-"))
                        program += u'n';
                }
            }
            return true;
        };
        const auto term = [&](const Term& t) {
            if (!factor(t.factors.front()))
                return false;
            for (std::size_t k = 0; k < t.ops.size(); ++k) {
                if (!factor(t.factors[k + 1]))
                    return false;
                program += t.ops[k] == Op::Multiply ? u'*' : u'/';
            }
            return true;
        };
        if (!term(sum.terms.front()))
            return false;
        for (std::size_t k = 0; k < sum.ops.size(); ++k) {
            if (!term(sum.terms[k + 1]))
                return false;
            program += sum.ops[k] == Op::Add ? u'+' : u'-';
        }
        return true;
    }

    // SUM(run of + - * /) as one aggregate, ORA_SUMCALC('program', ...):
    // a row's value is added as it is worked out, with no number built in
    // between. Not for SUM(DISTINCT ...) or SUM(...) OVER (...). Returns
    // the index after the SUM, or noToken.
    std::size_t emitSumOfCalc(std::size_t i, std::size_t end)
    {
        if (!t_[i].isWord("SUM") || !t_[i].is(Kind::Identifier))
            return noToken;
        const std::size_t open = nextSignificant(t_, i + 1, end);
        if (open >= end || !t_[open].isSymbol("(") || !isBracketOpen(open, end))
            return noToken;
        const std::size_t close = partner_[open];
        const std::size_t over = nextSignificant(t_, close + 1, end);
        if (over < end && t_[over].isWord("OVER"))
            return noToken;
        const std::size_t first = nextSignificant(t_, open + 1, close);
        Sum sum;
        if (first >= close || !parseSum(first, close, sum) || nextSignificant(t_, sum.end, close) < close)
            return noToken;
        if (!calcOperands(sum))
            return noToken;
        emitCalcCall("ORA_SUMCALC", sum);
        return close + 1;
    }

    // A run of at least two operators and no ||: one call.
    bool calcOperands(const Sum& sum) const
    {
        std::size_t operators = sum.ops.size();
        for (Op op : sum.ops) {
            if (op == Op::Concat)
                return false;
        }
        std::size_t operands = 0;
        for (const Term& term : sum.terms) {
            operators += term.ops.size();
            operands += term.factors.size();
        }
        return operators >= 2 && operands <= 26;
    }

    void emitCalcCall(const char* name, const Sum& sum)
    {
        QString program;
        std::vector<const Factor*> operands;
        calcProgram(sum, program, operands);
        putWord(name);
        putSymbol("(");
        out_.push_back(literal(program));
        for (const Factor* f : operands) {
            separator();
            if (isNumberLiteral(*f)) {
                for (std::size_t sign : f->signs)
                    out_.push_back(t_[sign]);
            }
            copy(f->first, f->end);
        }
        putSymbol(")");
    }

    // ORA_CALC for a run of at least two operators and no ||.
    bool emitCalc(const Sum& sum)
    {
        if (!calcOperands(sum))
            return false;
        emitCalcCall("ORA_CALC", sum);
        return true;
    }

    static const char* callOf(Op op)
    {
        return op == Op::Add ? "ORA_ADD" : op == Op::Subtract ? "ORA_SUB" : "ORA_CONCAT";
    }

    void emitSum(const Sum& sum)
    {
        if (!needsRewrite(sum)) {
            copy(sum.first, sum.end);
            return;
        }
        if (emitCalc(sum))
            return;
        if (sum.ops.empty()) {
            emitTerm(sum.terms.front());
            return;
        }
        bool concatOnly = true;
        for (Op op : sum.ops)
            concatOnly = concatOnly && op == Op::Concat;
        if (!concatOnly && sum.ops.size() <= kNestedOperators) {
            for (std::size_t k = sum.ops.size(); k-- > 0;) {
                putWord(callOf(sum.ops[k]));
                putSymbol("(");
            }
            emitTerm(sum.terms.front());
            for (std::size_t k = 0; k < sum.ops.size(); ++k) {
                separator();
                emitTerm(sum.terms[k + 1]);
                putSymbol(")");
            }
            return;
        }
        const std::size_t perCall = concatOnly ? kConcatOperandsPerCall : kArithOperandsPerCall;
        // More operands than a call takes: the calls nest on their first
        // argument, each taking the result so far and perCall - 1 more.
        const std::size_t more = sum.terms.size() - 1;
        const std::size_t calls = (more + perCall - 2) / (perCall - 1);
        for (std::size_t c = 0; c < calls; ++c) {
            putWord(concatOnly ? "ORA_CONCAT" : "ORA_ARITH");
            putSymbol("(");
        }
        emitTerm(sum.terms.front());
        std::size_t inCall = 1;
        for (std::size_t k = 0; k < sum.ops.size(); ++k) {
            if (inCall == perCall) {
                putSymbol(")");
                inCall = 1;
            }
            separator();
            if (!concatOnly) {
                const Op op = sum.ops[k];
                out_.push_back(literal(op == Op::Add        ? QStringLiteral("+")
                                       : op == Op::Subtract ? QStringLiteral("-")
                                                            : QStringLiteral("||")));
                separator();
            }
            emitTerm(sum.terms[k + 1]);
            ++inCall;
        }
        putSymbol(")");
    }

    const Tokens& t_;
    std::vector<std::size_t> partner_;
    Tokens out_;
};

} // namespace

Tokens rewriteExpressions(const Tokens& t)
{
    return ExpressionRewriter(t).run();
}

} // namespace norva::db::sqlite::rules
