/*
 * Turns the words of a scenario line into expressions and conditions, then reads their values from
 * the running engine. The parsers share a cursor: they take words from pos, move it past what they
 * used and leave the rest to the caller, while a failure gives nullopt and a reason in error.
 * Evaluation is a separate step that caches nothing, so one parsed condition can be tested again
 * and again as the scene changes. An absent value travels as nullopt, not as an error, and test
 * treats it as a condition that does not hold.
 */
#include "engine/script/script_expr.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/animator.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace tombola::engine {

namespace {

bool parseNumber(const std::string& s, double& out) {
    // An empty string must be refused here: strtod would stop at once on the terminator, and the
    // check below would take it for a complete number.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole word has to be consumed. "12px" stops at the p and is refused, though out has been
    // written by then, so callers use it only on true.
    return end && *end == '\0';
}

bool need(const std::vector<ScriptToken>& t, size_t pos, size_t n, std::string& error,
          std::string_view what) {
    // pos is the first operand, not the keyword. With three words, pos 1 and n 2, 1 + 2 <= 3
    // passes; n 0 passes even when the keyword is the last word.
    if (pos + n <= t.size()) return true;
    error = std::string(what) + " needs " + std::to_string(n) + " more word(s)";
    return false;
}

}  // namespace

std::string formatScriptNumber(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    // Zeros are stripped only behind a decimal point, otherwise 100 printed with no decimals would
    // shrink to 1. With four decimals 0.5 goes from "0.5000" to "0.5", and 3 from "3.0000" through
    // "3." to "3".
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    // A tiny negative such as -0.00001 rounds to "-0.0000" and is stripped to "-0"; it has to
    // print like a plain zero because texts are compared exactly.
    if (s == "-0") s = "0";
    return s;
}

std::optional<ScriptExpr> parseScriptExpr(const std::vector<ScriptToken>& t, size_t& pos,
                                          std::string& error) {
    if (pos >= t.size()) {
        error = "expected an expression";
        return std::nullopt;
    }
    const ScriptToken& head = t[pos];
    ScriptExpr e;
    // Quoting is tested before numbers and keywords, so "12" or "time" in quotes stays a text.
    if (head.quoted) {
        e.kind = ScriptExpr::Kind::Text;
        e.a = head.text;
        ++pos;
        return e;
    }
    double num;
    if (parseNumber(head.text, num)) {
        e.kind = ScriptExpr::Kind::Number;
        e.number = num;
        ++pos;
        return e;
    }
    const std::string& w = head.text;
    using K = ScriptExpr::Kind;
    // Reads n operands after the keyword into a and b, then steps over keyword and operands
    // together. For "param Door speed" at pos 0, a is Door, b is speed and pos becomes 3. If words
    // are missing, pos stays where it was.
    auto take = [&](K kind, size_t n) -> std::optional<ScriptExpr> {
        if (!need(t, pos + 1, n, error, w)) return std::nullopt;
        e.kind = kind;
        if (n >= 1) e.a = t[pos + 1].text;
        if (n >= 2) e.b = t[pos + 2].text;
        pos += 1 + n;
        return e;
    };
    if (w == "key") return take(K::Key, 1);
    if (w == "field") {
        auto r = take(K::Field, 1);
        // Checked while parsing because the evaluator splits the operand at the dot and has no way
        // to report a malformed one.
        if (r && r->a.find('.') == std::string::npos) {
            error = "field needs Class.member";
            return std::nullopt;
        }
        return r;
    }
    if (w == "param") return take(K::Param, 2);
    if (w == "object") {
        // A misspelt property is thus a parse error instead of a value that is silently absent at
        // run time. A new property has to be added here as well as in objectProp or a probe, or
        // scripts cannot name it.
        static const char* props[] = {
            "exists",   "active",  "drawn", "tag",  "text", "color", "fontsize", "interactable",
            "fill",     "picture", "x",     "y",    "z",    "lx",    "ly",       "lz",
            "rx",       "ry",      "rz",    "sx",   "sy",   "sz",    "children", "kinematic",
            "collider", "mass",    "value", "winx", "winy", "winw",  "winh"};
        auto r = take(K::ObjectProp, 2);
        if (!r) return r;
        for (const char* p : props)
            if (r->b == p) return r;
        error = "unknown object property \"" + r->b + "\"";
        return std::nullopt;
    }
    if (w == "count") {
        // Two words are wanted, the literal tag and the tag's name; the name lands in a and pos
        // moves by three.
        if (!need(t, pos + 1, 2, error, w)) return std::nullopt;
        if (t[pos + 1].text != "tag") {
            error = "expected: count tag TAG";
            return std::nullopt;
        }
        e.kind = K::CountTag;
        e.a = t[pos + 2].text;
        pos += 3;
        return e;
    }
    if (w == "played") return take(K::Played, 1);
    if (w == "clip") return take(K::Clip, 1);
    if (w == "timescale") return take(K::TimeScale, 0);
    if (w == "volume") return take(K::Volume, 0);
    if (w == "time") return take(K::Time, 0);
    if (w == "at-rest") return take(K::AtRest, 0);
    error = "unknown expression \"" + w + "\"";
    return std::nullopt;
}

std::optional<ScriptCond> parseScriptCond(const std::vector<ScriptToken>& t, size_t& pos,
                                          std::string& error) {
    // In "object Ball x >= 3" the left side takes words 0 to 2, the operator is word 3 and the
    // right side word 4, leaving pos at 5. Words after that are not looked at here.
    auto lhs = parseScriptExpr(t, pos, error);
    if (!lhs) return std::nullopt;
    if (pos >= t.size()) {
        error = "expected a comparison (== != < <= > >=)";
        return std::nullopt;
    }
    std::string op = t[pos].text;
    // A quoted operator is refused, since quotes mark a text operand.
    if (t[pos].quoted ||
        (op != "==" && op != "!=" && op != "<" && op != "<=" && op != ">" && op != ">=")) {
        error = "unknown comparison \"" + op + "\"";
        return std::nullopt;
    }
    ++pos;
    auto rhs = parseScriptExpr(t, pos, error);
    if (!rhs) return std::nullopt;
    return ScriptCond{*lhs, op, *rhs};
}

std::optional<Value> ScriptEvaluator::field(const std::string& classMember) const {
    Scene* scene = engine_.scene();
    // The split is at the first dot, so further dots stay in the member name. The parser has made
    // sure there is one.
    size_t dot = classMember.find('.');
    std::string cls = classMember.substr(0, dot);
    std::string member = classMember.substr(dot + 1);
    Reflection r;
    // The live component and the class registry describe themselves into the same Reflection, so a
    // member is looked up among both. Without a scene or such a component, only what the registry
    // describes can be found.
    if (scene)
        if (Component* c = scene->findComponentByClass(cls)) c->describe(r);
    engine_.classes().describe(cls, r);
    if (auto* f = r.findField(member)) return f->get();
    return std::nullopt;
}

std::optional<Value> ScriptEvaluator::objectProp(const std::string& name,
                                                 const std::string& prop) const {
    Scene* scene = engine_.scene();
    Object* o = scene ? scene->find(name) : nullptr;
    // Answered before the null check, so a missing object gives false here while other properties
    // of it are absent.
    if (prop == "exists") return Value(o != nullptr);
    if (!o) return std::nullopt;
    // The probe goes first and can override the properties below; an empty answer falls through to
    // them.
    if (probes_.objectProperty)
        if (auto v = probes_.objectProperty(*o, prop)) return v;
    auto* text = o->get<Text>();
    auto* image = o->get<Image>();
    auto* widget = o->get<Widget>();
    if (prop == "active") return Value(o->activeInHierarchy());
    if (prop == "drawn") {
        if (widget) return Value(widget->drawn());
        return Value(o->activeInHierarchy());
    }
    if (prop == "tag") return Value(o->tag());
    if (prop == "text") return text ? std::optional<Value>(Value(text->content)) : std::nullopt;
    if (prop == "fontsize")
        return text ? std::optional<Value>(Value(text->fontSize)) : std::nullopt;
    if (prop == "color") {
        // Text wins over image when an object has both. The result is one string such as
        // "1,0.5,0,1", which a script must write in quotes, because the bare word is neither a
        // number nor a keyword.
        const Color* c = text ? &text->color : (image ? &image->color : nullptr);
        if (!c) return std::nullopt;
        return Value(formatScriptNumber(c->r) + "," + formatScriptNumber(c->g) + "," +
                     formatScriptNumber(c->b) + "," + formatScriptNumber(c->a));
    }
    if (prop == "interactable") {
        if (auto* b = o->get<Button>()) return Value(b->interactable);
        if (auto* s = o->get<Slider>()) return Value(s->interactable);
        return std::nullopt;
    }
    if (prop == "fill") return image ? std::optional<Value>(Value(image->fill)) : std::nullopt;
    if (prop == "picture")
        return image ? std::optional<Value>(Value(image->picture)) : std::nullopt;
    if (prop == "value") {
        if (auto* s = o->get<Slider>()) return Value(s->value());
        return std::nullopt;
    }
    // The object's rectangle in window pixels (left, top, width, height):
    // an interface element's own, or a scene object's centre as the main
    // camera shows it.
    if (prop == "winx" || prop == "winy" || prop == "winw" || prop == "winh") {
        const ScreenFit fit = engine_.interfaceFit();
        // Window pixels per interface unit, taken from the width and used for vertical values too.
        // A window 1920 wide over 960 units gives 2, so a left edge at 100 units reads as 200.
        const float px = engine_.screen().width / fit.unitsWidth();
        Rect r;
        if (widget && !widget->worldSpace) {
            r = widget->screenRect();
        } else {
            const Camera* cam = engine_.scene() ? mainCamera(*engine_.scene()) : nullptr;
            auto at =
                cam ? worldToInterface(*cam, o->position(), fit.unitsWidth(), fit.unitsHeight())
                    : std::nullopt;
            // With no main camera, or no projected point, the position is absent rather than zero.
            if (!at) return std::nullopt;
            r = {at->x, at->y, 0, 0};
        }
        if (prop == "winx") return Value(r.left() * px);
        if (prop == "winy") return Value(r.top() * px);
        if (prop == "winw") return Value(r.w * px);
        return Value(r.h * px);
    }
    // x, y and z come from position(), whereas lx to lz, the angles and the scale are the object's
    // local values.
    Vec3 p = o->position(), lp = o->localPosition(), r = o->localEuler(), s = o->localScale();
    if (prop == "x") return Value(p.x);
    if (prop == "y") return Value(p.y);
    if (prop == "z") return Value(p.z);
    if (prop == "lx") return Value(lp.x);
    if (prop == "ly") return Value(lp.y);
    if (prop == "lz") return Value(lp.z);
    if (prop == "rx") return Value(r.x);
    if (prop == "ry") return Value(r.y);
    if (prop == "rz") return Value(r.z);
    if (prop == "sx") return Value(s.x);
    if (prop == "sy") return Value(s.y);
    if (prop == "sz") return Value(s.z);
    if (prop == "children") return Value(static_cast<int>(o->childCount()));
    return std::nullopt;  // kinematic, collider, mass come from the physics probe
}

std::optional<Value> ScriptEvaluator::eval(const ScriptExpr& e) const {
    using K = ScriptExpr::Kind;
    Scene* scene = engine_.scene();
    switch (e.kind) {
        case K::Number:
            return Value(e.number);
        case K::Text:
            return Value(e.a);
        case K::Key: {
            // Keys the game knows are read with their own kind; any other
            // name is read as whichever kind holds a value.
            SettingsStore& st = engine_.store();
            // Three outcomes: true, false or empty. An empty optional equals neither bool, so
            // unknown keys pass both tests below.
            const std::optional<bool> isFloat =
                probes_.keyIsFloat ? probes_.keyIsFloat(e.a) : std::nullopt;
            if (isFloat == true) return Value(static_cast<double>(st.getFloat(e.a)));
            if (isFloat == false) return Value(st.getInt(e.a));
            int i = st.getInt(e.a);
            // A nonzero int settles it; zero may mean the key holds no int, so the float is read
            // instead. Either way a key expression gives a number, never nullopt.
            if (i != 0) return Value(i);
            return Value(static_cast<double>(st.getFloat(e.a)));
        }
        case K::Field:
            return field(e.a);
        case K::Param: {
            Object* o = scene ? scene->find(e.a) : nullptr;
            Animator* an = o ? o->get<Animator>() : nullptr;
            double v;
            // v is set by readParameter and used only when that reports success.
            if (an && an->readParameter(e.b, v)) return Value(v);
            return std::nullopt;
        }
        case K::ObjectProp:
            return objectProp(e.a, e.b);
        case K::CountTag:
            return scene ? std::optional<Value>(Value(scene->countTag(e.a))) : std::nullopt;
        case K::Played:
            // Without a probe, or when it does not know the name, the count is absent, which is
            // different from zero.
            if (probes_.played)
                if (auto n = probes_.played(e.a)) return Value(*n);
            return std::nullopt;
        case K::Clip:
            if (probes_.clip)
                if (auto n = probes_.clip(e.a)) return Value(*n);
            return std::nullopt;
        case K::TimeScale:
            return Value(engine_.timeScale());
        case K::Volume:
            if (probes_.volume)
                if (auto v = probes_.volume()) return Value(*v);
            return std::nullopt;
        case K::Time:
            // Time reads 0 without a scene, unlike the scene readings that become absent.
            return Value(scene ? scene->time() : 0.0);
        case K::AtRest: {
            // The scene's physics lies still or settled and goes unstepped.
            if (!scene) return std::nullopt;
            bool rest = true;
            // One system still moving makes the result false; a scene with no systems counts as at
            // rest.
            for (const auto& s : scene->systems()) rest = rest && s->atRest();
            return Value(rest);
        }
    }
    return std::nullopt;
}

bool ScriptEvaluator::test(const ScriptCond& c, std::string* seen) const {
    auto l = eval(c.lhs);
    auto r = eval(c.rhs);
    // Filled before the absence check, so a failure message can show which side was "<absent>".
    if (seen)
        *seen =
            (l ? l->toString() : "<absent>") + " " + c.op + " " + (r ? r->toString() : "<absent>");
    // An absent side fails every operator, != included.
    if (!l || !r) return false;
    if (l->isNumber() && r->isNumber()) {
        double a = l->number(), b = r->number();
        // Numbers within 0.0001 count as equal, and the orderings respect that: 1.00005 against 1
        // satisfies ==, <= and >=, but not < or >.
        bool eq = std::fabs(a - b) <= 1e-4;
        if (c.op == "==") return eq;
        if (c.op == "!=") return !eq;
        if (c.op == "<") return a < b && !eq;
        if (c.op == "<=") return a < b || eq;
        if (c.op == ">") return a > b && !eq;
        if (c.op == ">=") return a > b || eq;
        return false;
    }
    // Texts compare exactly; a number against a text compares its printed form.
    std::string a = l->toString(), b = r->toString();
    if (c.op == "==") return a == b;
    if (c.op == "!=") return a != b;
    // Ordering of texts is character by character, so "10" comes before "9".
    if (c.op == "<") return a < b;
    if (c.op == "<=") return a <= b;
    if (c.op == ">") return a > b;
    if (c.op == ">=") return a >= b;
    return false;
}

}  // namespace tombola::engine
