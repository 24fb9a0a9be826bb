-- Oracle's functions and operators on the server, in a schema of their own.
-- The session puts norva_ora before pg_catalog in its search path, so the
-- operators here (||, /, date arithmetic, numbers compared with texts) take
-- the place of the server's own where the two differ; the functions are
-- called by their qualified names, which the translator writes.
--
-- Text forms of numbers and dates follow the data layer's own format models
-- byte for byte. The session's language settings live in the custom
-- settings norva.nls_* (ALTER SESSION sets them through set_nls).
--
-- Installed by one script run inside a transaction; every object is created
-- or replaced, so running it again changes nothing.

-- Bodies bind to the server's own operators, whatever the session's path.
SET LOCAL search_path = pg_catalog;

CREATE SCHEMA IF NOT EXISTS norva_ora;

CREATE OR REPLACE VIEW norva_ora.dual AS SELECT 'X'::varchar(1) AS dummy;

-- ---------------------------------------------------------------------------
-- Failures in Oracle's words

CREATE OR REPLACE FUNCTION norva_ora.fail(message text) RETURNS numeric
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
BEGIN
    RAISE EXCEPTION '%', message;
END $$;

-- ---------------------------------------------------------------------------
-- Language settings: {decimal, group, currency, date format, date language,
-- first day of the week (1 Monday .. 7 Sunday)}

CREATE OR REPLACE FUNCTION norva_ora.setting(name text, fallback text) RETURNS text
LANGUAGE sql STABLE RETURN coalesce(nullif(current_setting('norva.' || name, true), ''), fallback);

-- STRICT, though it takes nothing, so that the STRICT wrappers calling it
-- (TO_CHAR, TO_DATE, ...) stay strict throughout and the planner writes
-- them into the statement instead of calling them row by row.
CREATE OR REPLACE FUNCTION norva_ora.session_nls() RETURNS text[]
LANGUAGE sql STABLE STRICT
RETURN ARRAY[left(norva_ora.setting('nls_numeric_characters', '.,'), 1),
             substr(norva_ora.setting('nls_numeric_characters', '.,'), 2, 1),
             norva_ora.setting('nls_currency', '$'), norva_ora.setting('nls_date_format', ''),
             norva_ora.setting('nls_date_language', 'ENGLISH'), norva_ora.setting('nls_first_day', '7')];

CREATE OR REPLACE FUNCTION norva_ora.nls_decimal() RETURNS text
LANGUAGE sql STABLE RETURN left(norva_ora.setting('nls_numeric_characters', '.,'), 1);

CREATE OR REPLACE FUNCTION norva_ora.unquoted(value text) RETURNS text
LANGUAGE sql IMMUTABLE BEGIN ATOMIC
    SELECT CASE WHEN length(v) >= 2 AND left(v, 1) IN ('''', '"') AND right(v, 1) = left(v, 1)
                THEN replace(substr(v, 2, length(v) - 2), left(v, 1) || left(v, 1), left(v, 1))
                ELSE v END
    FROM (SELECT btrim(value) AS v) s;
END;

CREATE OR REPLACE FUNCTION norva_ora.date_language(name text) RETURNS text
LANGUAGE sql IMMUTABLE RETURN CASE upper(regexp_replace(btrim(norva_ora.unquoted(name)), '\s+', ' ', 'g'))
        WHEN 'ENGLISH' THEN 'ENGLISH' WHEN 'AMERICAN' THEN 'ENGLISH'
        WHEN 'BRAZILIAN PORTUGUESE' THEN 'BRAZILIAN PORTUGUESE' WHEN 'PORTUGUESE' THEN 'BRAZILIAN PORTUGUESE'
        WHEN 'SPANISH' THEN 'SPANISH' WHEN 'LATIN AMERICAN SPANISH' THEN 'SPANISH'
        WHEN 'MEXICAN SPANISH' THEN 'SPANISH' END;

-- Month and day names, upper case: MONTH, MON, DAY, DY (days Sunday first).
CREATE OR REPLACE FUNCTION norva_ora.names(language text, kind text) RETURNS text[]
LANGUAGE sql IMMUTABLE RETURN string_to_array(CASE language || '/' || kind
        WHEN 'ENGLISH/MONTH' THEN 'JANUARY FEBRUARY MARCH APRIL MAY JUNE JULY AUGUST SEPTEMBER OCTOBER NOVEMBER DECEMBER'
        WHEN 'ENGLISH/MON' THEN 'JAN FEB MAR APR MAY JUN JUL AUG SEP OCT NOV DEC'
        WHEN 'ENGLISH/DAY' THEN 'SUNDAY MONDAY TUESDAY WEDNESDAY THURSDAY FRIDAY SATURDAY'
        WHEN 'ENGLISH/DY' THEN 'SUN MON TUE WED THU FRI SAT'
        WHEN 'BRAZILIAN PORTUGUESE/MONTH' THEN 'JANEIRO FEVEREIRO MARÇO ABRIL MAIO JUNHO JULHO AGOSTO SETEMBRO OUTUBRO NOVEMBRO DEZEMBRO'
        WHEN 'BRAZILIAN PORTUGUESE/MON' THEN 'JAN FEV MAR ABR MAI JUN JUL AGO SET OUT NOV DEZ'
        WHEN 'BRAZILIAN PORTUGUESE/DAY' THEN 'DOMINGO SEGUNDA-FEIRA TERÇA-FEIRA QUARTA-FEIRA QUINTA-FEIRA SEXTA-FEIRA SÁBADO'
        WHEN 'BRAZILIAN PORTUGUESE/DY' THEN 'DOM SEG TER QUA QUI SEX SÁB'
        WHEN 'SPANISH/MONTH' THEN 'ENERO FEBRERO MARZO ABRIL MAYO JUNIO JULIO AGOSTO SEPTIEMBRE OCTUBRE NOVIEMBRE DICIEMBRE'
        WHEN 'SPANISH/MON' THEN 'ENE FEB MAR ABR MAY JUN JUL AGO SEP OCT NOV DIC'
        WHEN 'SPANISH/DAY' THEN 'DOMINGO LUNES MARTES MIÉRCOLES JUEVES VIERNES SÁBADO'
        WHEN 'SPANISH/DY' THEN 'DOM LUN MAR MIÉ JUE VIE SÁB' END, ' ');

CREATE OR REPLACE FUNCTION norva_ora.longest(names text[]) RETURNS int
LANGUAGE sql IMMUTABLE BEGIN ATOMIC
    SELECT max(length(n)) FROM unnest(names) n;
END;

-- The settings `s` with one parameter changed, with Oracle's checks.
CREATE OR REPLACE FUNCTION norva_ora.nls_set(s text[], parameter text, value text) RETURNS text[]
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
DECLARE
    name text := upper(btrim(parameter));
    v text := norva_ora.unquoted(value);
    r text[] := s;
    language text;
BEGIN
    IF name = 'NLS_DATE_FORMAT' THEN
        r[4] := v;
    ELSIF name = 'NLS_NUMERIC_CHARACTERS' THEN
        IF length(v) <> 2 OR left(v, 1) = right(v, 1) OR v ~ '[0-9+<>[:space:]-]' THEN
            RAISE EXCEPTION 'ORA-12702: invalid NLS parameter string used in SQL function';
        END IF;
        r[1] := left(v, 1);
        r[2] := right(v, 1);
    ELSIF name IN ('NLS_DATE_LANGUAGE', 'NLS_LANGUAGE') THEN
        language := norva_ora.date_language(v);
        IF language IS NULL THEN
            RAISE EXCEPTION 'ORA-12705: Cannot access NLS data files or invalid environment specified';
        END IF;
        r[5] := language;
    ELSIF name = 'NLS_TERRITORY' THEN
        CASE upper(regexp_replace(btrim(v), '\s+', ' ', 'g'))
            WHEN 'AMERICA' THEN r := ARRAY['.', ',', '$', 'DD-MON-RR', r[5], '7'];
            WHEN 'BRAZIL' THEN r := ARRAY[',', '.', 'R$', 'DD/MM/RR', r[5], '7'];
            WHEN 'SPAIN' THEN r := ARRAY[',', '.', '€', 'DD/MM/RR', r[5], '1'];
            WHEN 'MEXICO' THEN r := ARRAY['.', ',', '$', 'DD/MM/RR', r[5], '7'];
            WHEN 'ARGENTINA' THEN r := ARRAY[',', '.', '$', 'DD/MM/RR', r[5], '7'];
            WHEN 'PORTUGAL' THEN r := ARRAY[',', '.', '€', 'RR.MM.DD', r[5], '1'];
            WHEN 'UNITED KINGDOM' THEN r := ARRAY['.', ',', '£', 'DD-MON-RR', r[5], '1'];
            ELSE RAISE EXCEPTION 'ORA-12705: Cannot access NLS data files or invalid environment specified';
        END CASE;
    ELSIF name = 'NLS_CURRENCY' THEN
        IF v = '' OR length(v) > 10 THEN
            RAISE EXCEPTION 'ORA-12705: Cannot access NLS data files or invalid environment specified';
        END IF;
        r[3] := v;
    ELSE
        RAISE EXCEPTION 'ORA-00922: missing or invalid option: %', name;
    END IF;
    RETURN r;
END $$;

-- The settings `s` changed by the NLS argument of TO_CHAR, TO_NUMBER or
-- TO_DATE: "NLS_NUMERIC_CHARACTERS = ',.' NLS_DATE_LANGUAGE = SPANISH".
CREATE OR REPLACE FUNCTION norva_ora.nls_with(s text[], argument text) RETURNS text[]
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
DECLARE
    t text := btrim(argument);
    n int := length(t);
    i int := 1;
    j int;
    k int;
    eq int;
    name text;
    value text;
    quote text;
    stop int;
    r text[] := s;
    any_set boolean := false;
BEGIN
    WHILE i <= n LOOP
        WHILE i <= n AND substr(t, i, 1) ~ '\s' LOOP i := i + 1; END LOOP;
        EXIT WHEN i > n;
        eq := strpos(substr(t, i), '=');
        IF eq = 0 THEN
            RAISE EXCEPTION 'ORA-12702: invalid NLS parameter string used in SQL function';
        END IF;
        name := upper(btrim(substr(t, i, eq - 1)));
        j := i + eq;
        WHILE j <= n AND substr(t, j, 1) ~ '\s' LOOP j := j + 1; END LOOP;
        value := '';
        IF j <= n AND substr(t, j, 1) IN ('''', '"') THEN
            quote := substr(t, j, 1);
            k := j + 1;
            LOOP
                IF k > n THEN
                    RAISE EXCEPTION 'ORA-12702: invalid NLS parameter string used in SQL function';
                END IF;
                IF substr(t, k, 1) = quote THEN
                    IF substr(t, k + 1, 1) = quote THEN
                        value := value || quote;
                        k := k + 2;
                        CONTINUE;
                    END IF;
                    EXIT;
                END IF;
                value := value || substr(t, k, 1);
                k := k + 1;
            END LOOP;
            i := k + 1;
        ELSE
            stop := strpos(upper(substr(t, j)), 'NLS_');
            stop := CASE WHEN stop = 0 THEN n + 1 ELSE j + stop - 1 END;
            value := btrim(substr(t, j, stop - j));
            i := stop;
        END IF;
        IF left(name, 4) <> 'NLS_' THEN
            RAISE EXCEPTION 'ORA-12702: invalid NLS parameter string used in SQL function';
        END IF;
        r := norva_ora.nls_set(r, name, '''' || replace(value, '''', '''''') || '''');
        any_set := true;
    END LOOP;
    IF NOT any_set THEN
        RAISE EXCEPTION 'ORA-12702: invalid NLS parameter string used in SQL function';
    END IF;
    RETURN r;
END $$;

-- ALTER SESSION SET parameter = value.
CREATE OR REPLACE FUNCTION norva_ora.set_nls(parameter text, value text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
DECLARE
    r text[] := norva_ora.nls_set(norva_ora.session_nls(), parameter, value);
BEGIN
    PERFORM set_config('norva.nls_numeric_characters', r[1] || r[2], false);
    PERFORM set_config('norva.nls_currency', r[3], false);
    PERFORM set_config('norva.nls_date_format', r[4], false);
    PERFORM set_config('norva.nls_date_language', r[5], false);
    PERFORM set_config('norva.nls_first_day', r[6], false);
END $$;

-- ---------------------------------------------------------------------------
-- Numbers

-- Oracle's rounding of a result: 40 significant digits, 39 when the first
-- base-100 digit holds a single decimal one.
CREATE OR REPLACE FUNCTION norva_ora.round_digits(q numeric) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog AS $$
DECLARE
    t text;
    e int;
    point int;
BEGIN
    IF q = 0 THEN
        RETURN 0;
    END IF;
    t := abs(q)::text;
    IF t LIKE '0.%' THEN
        e := -(length(substr(t, 3)) - length(ltrim(substr(t, 3), '0')) + 1);
    ELSE
        point := strpos(t, '.');
        e := CASE WHEN point = 0 THEN length(t) ELSE point - 1 END - 1;
    END IF;
    RETURN trim_scale(round(q, CASE WHEN ((e % 2) + 2) % 2 = 1 THEN 40 ELSE 39 END - 1 - e));
END $$;

CREATE OR REPLACE FUNCTION norva_ora.div(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT RETURN norva_ora.round_digits(round(a, 90) / b);

-- A number as Oracle writes it without a format: 12, 1.5, .5, -.25.
CREATE OR REPLACE FUNCTION norva_ora.number_text(v numeric, decimal_char text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT RETURN replace(regexp_replace(trim_scale(v)::text, '^(-?)0\.', '\1.'), '.', decimal_char);

CREATE OR REPLACE FUNCTION norva_ora.number_text(v numeric) RETURNS text
LANGUAGE sql STABLE STRICT RETURN norva_ora.number_text(v, norva_ora.nls_decimal());

-- A text read as a number the way Oracle converts it implicitly; null
-- for a text that is no number.
CREATE OR REPLACE FUNCTION norva_ora.read_number(t text, s text[]) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT BEGIN ATOMIC
    SELECT CASE WHEN x ~ '^[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?$' THEN x::numeric END
    FROM (SELECT btrim(CASE WHEN s[1] = '.' OR (s[1] = ',' AND strpos(t, ',') = 0) THEN t
                            ELSE replace(replace(t, '.', chr(1)), s[1], '.') END) AS x) r;
END;

-- Oracle's implicit conversion of a text to a number: ORA-01722 when it is
-- none.
CREATE OR REPLACE FUNCTION norva_ora.to_num(t text) RETURNS numeric
LANGUAGE sql STABLE STRICT RETURN coalesce(norva_ora.read_number(t, norva_ora.session_nls()), norva_ora.fail('ORA-01722: invalid number'));

-- A number format model read into its parts: 0 9 , . G D V S MI PR $ L B
-- EEEE FM TM. ORA-01481 for an element it does not know.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace
                   WHERE n.nspname = 'norva_ora' AND t.typname = 'number_model') THEN
        CREATE TYPE norva_ora.number_model AS (
            text_minimum boolean, fill boolean, blank_zero boolean, sign text, dollar boolean, currency boolean,
            currency_trailing boolean, has_point boolean, point_kind text, scientific boolean, shift int,
            int_part text, frac_part text, width int);
    END IF;
END $$;

CREATE OR REPLACE FUNCTION norva_ora.read_number_model(format text) RETURNS norva_ora.number_model
LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog AS $$
DECLARE
    f text := upper(format);
    n int := length(f);
    i int := 1;
    c text;
    after_v boolean := false;
    any_digit boolean := false;
    m norva_ora.number_model;
BEGIN
    m := ROW(false, false, false, 'default', false, false, false, false, '.', false, 0, '', '', 0);
    IF f IN ('TM', 'TM9', 'TME') THEN
        m.text_minimum := true;
        RETURN m;
    END IF;
    IF left(f, 2) = 'FM' THEN
        m.fill := true;
        i := 3;
    END IF;
    WHILE i <= n LOOP
        c := substr(f, i, 1);
        IF c IN ('0', '9') THEN
            any_digit := true;
            IF after_v THEN m.shift := m.shift + 1; END IF;
            IF m.has_point AND NOT after_v THEN
                m.frac_part := m.frac_part || c;
            ELSE
                m.int_part := m.int_part || c;
            END IF;
        ELSIF c IN (',', 'G') AND NOT m.has_point AND NOT after_v AND any_digit THEN
            m.int_part := m.int_part || c;
        ELSIF c IN ('.', 'D') AND NOT m.has_point AND NOT after_v THEN
            m.has_point := true;
            m.point_kind := c;
        ELSIF c = 'V' AND NOT after_v AND NOT m.has_point THEN
            after_v := true;
        ELSIF c = '$' AND NOT m.dollar THEN
            m.dollar := true;
        ELSIF c = 'L' AND NOT m.currency THEN
            m.currency := true;
            m.currency_trailing := any_digit;
        ELSIF c = 'B' AND NOT any_digit THEN
            m.blank_zero := true;
        ELSIF c = 'S' AND m.sign = 'default' AND (NOT any_digit OR i = n) THEN
            m.sign := CASE WHEN any_digit THEN 'trailing' ELSE 'leading' END;
        ELSIF c = 'M' AND i + 1 = n AND substr(f, i + 1, 1) = 'I' AND m.sign = 'default' THEN
            m.sign := 'minus';
            i := i + 1;
        ELSIF c = 'P' AND i + 1 = n AND substr(f, i + 1, 1) = 'R' AND m.sign = 'default' THEN
            m.sign := 'brackets';
            i := i + 1;
        ELSIF c = 'E' AND substr(f, i, 4) = 'EEEE' AND NOT m.scientific AND any_digit THEN
            m.scientific := true;
            i := i + 3;
        ELSE
            RAISE EXCEPTION 'ORA-01481: invalid number format model';
        END IF;
        i := i + 1;
    END LOOP;
    IF m.scientific AND (m.shift > 0 OR m.int_part ~ '[G,]') THEN
        RAISE EXCEPTION 'ORA-01481: invalid number format model';
    END IF;
    m.width := n - CASE WHEN m.fill THEN 2 ELSE 0 END;
    RETURN m;
END $$;

-- TO_CHAR(number, format). A number too wide for the format gives '#'s.
-- The model is read apart from the formatting, so that a format written in
-- the statement is read once when the statement is planned, not per row.
CREATE OR REPLACE FUNCTION norva_ora.format_number_model(value numeric, m norva_ora.number_model, s text[])
RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog AS $$
DECLARE
    places int := length(m.frac_part);
    d numeric;
    whole text;
    fraction text;
    t text;
    body text := '';
    first_zero int;
    remaining int;
    rightmost boolean := true;
    need_zero boolean;
    plain boolean;
    slots int; -- the model's digit slots
    empty_slots int;
    blank_slots int;
    slot text;
    p int;
    printed text;
    blanks text;
    prefix text := '';
    suffix text := '';
    negative boolean;
    exponent int := 0;
    mantissa numeric := 0;
BEGIN
    IF m.text_minimum THEN
        RETURN norva_ora.number_text(value, s[1]);
    END IF;
    IF m.scientific THEN
        IF value <> 0 THEN
            exponent := floor(log(abs(value)))::int;
            -- log of a power of ten may land a hair below it
            IF abs(value) >= 10::numeric ^ (exponent + 1) THEN exponent := exponent + 1; END IF;
            IF abs(value) < 10::numeric ^ exponent THEN exponent := exponent - 1; END IF;
            mantissa := round(abs(value) / 10::numeric ^ exponent, places);
            IF mantissa >= 10 THEN
                exponent := exponent + 1;
                mantissa := round(abs(value) / 10::numeric ^ exponent, places);
            END IF;
        END IF;
        t := CASE WHEN m.fill THEN '' ELSE ' ' END;
        IF value < 0 THEN t := t || '-'; ELSIF NOT m.fill THEN t := t || ' '; END IF;
        t := t || trunc(mantissa)::text;
        IF m.has_point THEN
            t := t || CASE WHEN m.point_kind = 'D' THEN s[1] ELSE '.' END
                   || rpad(coalesce(nullif(split_part(round(mantissa, places)::text, '.', 2), ''), ''), places, '0');
        END IF;
        RETURN t || CASE WHEN exponent < 0 THEN 'E-' ELSE 'E+' END || lpad(abs(exponent)::text, 2, '0');
    END IF;

    d := round(value * 10::numeric ^ m.shift, places);
    IF m.blank_zero AND d = 0 THEN
        RETURN CASE WHEN m.fill THEN NULL ELSE repeat(' ', m.width + 1) END;
    END IF;
    t := trim_scale(abs(d))::text;
    whole := split_part(t, '.', 1);
    IF whole = '0' THEN whole := ''; END IF;
    plain := strpos(m.int_part, ',') = 0 AND strpos(m.int_part, 'G') = 0;
    slots := length(m.int_part);
    IF NOT plain THEN
        slots := length(regexp_replace(m.int_part, '[^09]', '', 'g'));
    END IF;
    IF length(whole) > slots THEN
        RETURN repeat('#', m.width + 1);
    END IF;
    need_zero := whole = '' AND places = 0;
    -- the integer part laid into its slots from the right: a slot without
    -- a digit prints '0' from the first '0' of the model on, a blank before;
    -- with no group separators that is two runs and the digits
    first_zero := strpos(m.int_part, '0');
    IF plain THEN
        empty_slots := slots - length(whole);
        blank_slots := CASE WHEN first_zero > 0 THEN least(empty_slots, first_zero - 1) ELSE empty_slots END;
        IF need_zero AND empty_slots > 0 AND blank_slots = empty_slots THEN
            blank_slots := empty_slots - 1;
        END IF;
        body := repeat(' ', blank_slots) || repeat('0', empty_slots - blank_slots) || whole;
    ELSE
        remaining := length(whole);
        FOR p IN REVERSE length(m.int_part)..1 LOOP
            slot := substr(m.int_part, p, 1);
            IF slot NOT IN ('0', '9') THEN
                IF remaining > 0 OR (first_zero > 0 AND p > first_zero) THEN
                    body := CASE WHEN slot = 'G' THEN s[2] ELSE ',' END || body;
                ELSE
                    body := ' ' || body;
                END IF;
                CONTINUE;
            END IF;
            IF remaining > 0 THEN
                body := substr(whole, remaining, 1) || body;
                remaining := remaining - 1;
            ELSIF (first_zero > 0 AND p >= first_zero) OR (need_zero AND rightmost) THEN
                body := '0' || body;
            ELSE
                body := ' ' || body;
            END IF;
            rightmost := false;
        END LOOP;
    END IF;
    IF m.has_point THEN
        fraction := rpad(split_part(t, '.', 2), places, '0');
        IF m.fill THEN
            WHILE length(fraction) > 0 AND right(fraction, 1) = '0'
                  AND substr(m.frac_part, length(fraction), 1) = '9' LOOP
                fraction := left(fraction, -1);
            END LOOP;
        END IF;
        body := body || CASE WHEN m.point_kind = 'D' THEN s[1] ELSE '.' END || fraction;
    END IF;
    printed := ltrim(body, ' ');
    blanks := repeat(' ', length(body) - length(printed));
    negative := d < 0;
    CASE m.sign
        WHEN 'leading' THEN prefix := CASE WHEN negative THEN '-' ELSE '+' END;
        WHEN 'trailing' THEN suffix := CASE WHEN negative THEN '-' ELSE '+' END;
        WHEN 'minus' THEN suffix := CASE WHEN negative THEN '-' WHEN m.fill THEN '' ELSE ' ' END;
        WHEN 'brackets' THEN
            prefix := CASE WHEN negative THEN '<' WHEN m.fill THEN '' ELSE ' ' END;
            suffix := CASE WHEN negative THEN '>' WHEN m.fill THEN '' ELSE ' ' END;
        ELSE prefix := CASE WHEN negative THEN '-' WHEN m.fill THEN '' ELSE ' ' END;
    END CASE;
    IF m.dollar THEN prefix := prefix || '$'; END IF;
    IF m.currency AND NOT m.currency_trailing THEN prefix := prefix || s[3]; END IF;
    IF m.currency AND m.currency_trailing THEN suffix := s[3] || suffix; END IF;
    RETURN nullif(CASE WHEN m.fill THEN '' ELSE blanks END || prefix || printed || suffix, '');
END $$;

CREATE OR REPLACE FUNCTION norva_ora.format_number(value numeric, format text, s text[]) RETURNS text
LANGUAGE sql IMMUTABLE STRICT RETURN norva_ora.format_number_model(value, norva_ora.read_number_model(format), s);

-- TO_NUMBER(text, format): the text must fit the model (digits where it
-- has 0 or 9, its group and decimal characters, the sign and currency it
-- names); ORA-01722 otherwise.
CREATE OR REPLACE FUNCTION norva_ora.parse_number(text_value text, format text, s text[]) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog AS $$
DECLARE
    m norva_ora.number_model := norva_ora.read_number_model(format);
    t text := btrim(text_value);
    negative boolean := false;
    point_char text;
    at int;
    whole text;
    fraction text;
    digits text := '';
    ti int;
    pi int;
    ch text;
    slot text;
    separator text;
    v numeric;
BEGIN
    IF m.text_minimum OR m.scientific THEN
        v := norva_ora.read_number(text_value, s);
        IF v IS NULL THEN RAISE EXCEPTION 'ORA-01722: invalid number'; END IF;
        RETURN v;
    END IF;
    IF m.sign = 'brackets' AND left(t, 1) = '<' AND right(t, 1) = '>' THEN
        negative := true;
        t := substr(t, 2, length(t) - 2);
    ELSIF m.sign IN ('minus', 'trailing') AND (right(t, 1) = '-' OR (m.sign = 'trailing' AND right(t, 1) = '+')) THEN
        negative := right(t, 1) = '-';
        t := left(t, -1);
    ELSIF m.sign <> 'brackets' AND left(t, 1) IN ('-', '+') THEN
        negative := left(t, 1) = '-';
        t := substr(t, 2);
    END IF;
    IF m.dollar AND left(t, 1) = '$' THEN t := substr(t, 2); END IF;
    IF m.currency AND NOT m.currency_trailing AND left(t, length(s[3])) = s[3] THEN
        t := substr(t, length(s[3]) + 1);
    END IF;
    IF m.currency AND m.currency_trailing AND right(t, length(s[3])) = s[3] THEN
        t := left(t, -length(s[3]));
    END IF;
    IF t = '' THEN RAISE EXCEPTION 'ORA-01722: invalid number'; END IF;
    point_char := CASE WHEN m.point_kind = 'D' THEN s[1] ELSE '.' END;
    at := CASE WHEN m.has_point THEN strpos(t, point_char) ELSE 0 END;
    whole := CASE WHEN at = 0 THEN t ELSE left(t, at - 1) END;
    fraction := CASE WHEN at = 0 THEN '' ELSE substr(t, at + 1) END;
    -- the integer part against the model, both from the right; a group
    -- separator the text leaves out is not missed
    ti := length(whole);
    pi := length(m.int_part);
    WHILE ti > 0 LOOP
        ch := substr(whole, ti, 1);
        IF pi = 0 THEN RAISE EXCEPTION 'ORA-01722: invalid number'; END IF;
        slot := substr(m.int_part, pi, 1);
        IF slot IN ('0', '9') THEN
            IF ch !~ '^[0-9]$' THEN RAISE EXCEPTION 'ORA-01722: invalid number'; END IF;
            digits := ch || digits;
            ti := ti - 1;
            pi := pi - 1;
            CONTINUE;
        END IF;
        separator := CASE WHEN slot = 'G' THEN s[2] ELSE ',' END;
        IF ch = separator THEN
            ti := ti - 1;
        ELSIF ch !~ '^[0-9]$' THEN
            RAISE EXCEPTION 'ORA-01722: invalid number';
        END IF;
        pi := pi - 1;
    END LOOP;
    IF length(fraction) > length(m.frac_part) OR fraction !~ '^[0-9]*$' THEN
        RAISE EXCEPTION 'ORA-01722: invalid number';
    END IF;
    IF digits = '' AND fraction = '' THEN RAISE EXCEPTION 'ORA-01722: invalid number'; END IF;
    v := (coalesce(nullif(digits, ''), '0') || '.' || fraction || '0')::numeric / 10::numeric ^ m.shift;
    RETURN trim_scale(CASE WHEN negative THEN -v ELSE v END);
END $$;

-- ---------------------------------------------------------------------------
-- Dates

-- A name in the letter case of the element: MON -> JAN, Mon -> Jan, mon -> jan.
CREATE OR REPLACE FUNCTION norva_ora.in_case_of(element text, upper_name text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT RETURN CASE WHEN left(element, 1) <> upper(left(element, 1)) THEN lower(upper_name)
                WHEN length(element) > 1 AND substr(element, 2, 1) <> upper(substr(element, 2, 1))
                    THEN left(upper_name, 1) || lower(substr(upper_name, 2))
                ELSE upper_name END;

CREATE OR REPLACE FUNCTION norva_ora.padded(value int, width int, fill boolean) RETURNS text
LANGUAGE sql IMMUTABLE STRICT RETURN CASE WHEN fill THEN value::text ELSE lpad(value::text, width, '0') END;

CREATE OR REPLACE FUNCTION norva_ora.date_element(v timestamp, element text, written text, fill boolean, s text[])
RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog AS $$
DECLARE
    y int := extract(year FROM v)::int;
    iy int := extract(isoyear FROM v)::int;
    mo int := extract(month FROM v)::int;
    dd int := extract(day FROM v)::int;
    doy int := extract(doy FROM v)::int;
    isodow int := extract(isodow FROM v)::int;
    h int := extract(hour FROM v)::int;
    names text[];
BEGIN
    CASE element
        WHEN 'YYYY', 'RRRR' THEN RETURN norva_ora.padded(y, 4, fill);
        WHEN 'YYY' THEN RETURN norva_ora.padded(y % 1000, 3, fill);
        WHEN 'YY', 'RR' THEN RETURN norva_ora.padded(y % 100, 2, fill);
        WHEN 'Y' THEN RETURN norva_ora.padded(y % 10, 1, fill);
        WHEN 'IYYY' THEN RETURN norva_ora.padded(iy, 4, fill);
        WHEN 'IYY' THEN RETURN norva_ora.padded(iy % 1000, 3, fill);
        WHEN 'IY' THEN RETURN norva_ora.padded(iy % 100, 2, fill);
        WHEN 'MM' THEN RETURN norva_ora.padded(mo, 2, fill);
        WHEN 'MON' THEN RETURN norva_ora.in_case_of(written, (norva_ora.names(s[5], 'MON'))[mo]);
        WHEN 'MONTH' THEN
            names := norva_ora.names(s[5], 'MONTH');
            RETURN CASE WHEN fill THEN norva_ora.in_case_of(written, names[mo])
                        ELSE rpad(norva_ora.in_case_of(written, names[mo]), norva_ora.longest(names)) END;
        WHEN 'WW' THEN RETURN norva_ora.padded((doy - 1) / 7 + 1, 2, fill);
        WHEN 'IW' THEN RETURN norva_ora.padded(extract(week FROM v)::int, 2, fill);
        WHEN 'W' THEN RETURN ((dd - 1) / 7 + 1)::text;
        WHEN 'DD' THEN RETURN norva_ora.padded(dd, 2, fill);
        WHEN 'DDD' THEN RETURN norva_ora.padded(doy, 3, fill);
        WHEN 'D' THEN RETURN ((isodow - s[6]::int + 7) % 7 + 1)::text;
        WHEN 'DY' THEN RETURN norva_ora.in_case_of(written, (norva_ora.names(s[5], 'DY'))[isodow % 7 + 1]);
        WHEN 'DAY' THEN
            names := norva_ora.names(s[5], 'DAY');
            RETURN CASE WHEN fill THEN norva_ora.in_case_of(written, names[isodow % 7 + 1])
                        ELSE rpad(norva_ora.in_case_of(written, names[isodow % 7 + 1]), norva_ora.longest(names)) END;
        WHEN 'J' THEN RETURN norva_ora.padded(to_char(v, 'J')::int, 7, fill);
        WHEN 'SSSSS' THEN
            RETURN norva_ora.padded(extract(epoch FROM v - date_trunc('day', v))::int, 5, fill);
        WHEN 'HH24' THEN RETURN norva_ora.padded(h, 2, fill);
        WHEN 'HH12', 'HH' THEN RETURN norva_ora.padded(CASE WHEN h % 12 = 0 THEN 12 ELSE h % 12 END, 2, fill);
        WHEN 'MI' THEN RETURN norva_ora.padded(extract(minute FROM v)::int, 2, fill);
        WHEN 'SS' THEN RETURN norva_ora.padded(floor(extract(second FROM v))::int, 2, fill);
        WHEN 'AM', 'PM' THEN RETURN norva_ora.in_case_of(written, CASE WHEN h < 12 THEN 'AM' ELSE 'PM' END);
        WHEN 'A.M.', 'P.M.' THEN RETURN norva_ora.in_case_of(written, CASE WHEN h < 12 THEN 'A.M.' ELSE 'P.M.' END);
        WHEN 'Q' THEN RETURN ((mo - 1) / 3 + 1)::text;
    END CASE;
    RETURN '';
END $$;

-- The elements of a date format model, longest names first.
CREATE OR REPLACE FUNCTION norva_ora.date_elements() RETURNS text[]
LANGUAGE sql IMMUTABLE RETURN ARRAY['HH24', 'HH12', 'HH', 'MI', 'SSSSS', 'SS', 'IYYY', 'IYY', 'IY', 'IW', 'WW', 'W', 'J', 'YYYY',
                 'YYY', 'YY', 'Y', 'RRRR', 'RR', 'MONTH', 'MON', 'MM', 'DDD', 'DD', 'DAY', 'DY', 'D', 'A.M.',
                 'P.M.', 'AM', 'PM', 'FM', 'Q'];

-- A format model as its elements: {kind, text} pairs, kind 'literal' or
-- the element's name.
CREATE OR REPLACE FUNCTION norva_ora.parse_date_format(format text) RETURNS text[]
LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog AS $$
DECLARE
    up text := upper(format);
    n int := length(format);
    i int := 1;
    c text;
    close int;
    e text;
    found text;
    out text[] := '{}';
BEGIN
    WHILE i <= n LOOP
        c := substr(up, i, 1);
        IF c = '"' THEN
            close := strpos(substr(up, i + 1), '"');
            IF close = 0 THEN RAISE EXCEPTION 'ORA-01821: date format not recognized'; END IF;
            out := out || ARRAY['literal', substr(format, i + 1, close - 1)];
            i := i + close + 1;
            CONTINUE;
        END IF;
        IF c !~ '^[[:alnum:]]$' THEN
            out := out || ARRAY['literal', substr(format, i, 1)];
            i := i + 1;
            CONTINUE;
        END IF;
        found := NULL;
        FOREACH e IN ARRAY norva_ora.date_elements() LOOP
            IF substr(up, i, length(e)) = e THEN
                found := e;
                EXIT;
            END IF;
        END LOOP;
        IF found IS NULL THEN RAISE EXCEPTION 'ORA-01821: date format not recognized'; END IF;
        out := out || ARRAY[found, substr(format, i, length(found))];
        i := i + length(found);
    END LOOP;
    RETURN out;
END $$;

CREATE OR REPLACE FUNCTION norva_ora.format_date(v timestamp, format text, s text[]) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog AS $$
DECLARE
    elements text[] := norva_ora.parse_date_format(format);
    out text := '';
    fill boolean := false;
    k int := 1;
BEGIN
    WHILE k < array_length(elements, 1) LOOP
        IF elements[k] = 'literal' THEN
            out := out || elements[k + 1];
        ELSIF elements[k] = 'FM' THEN
            fill := NOT fill;
        ELSE
            out := out || norva_ora.date_element(v, elements[k], elements[k + 1], fill, s);
        END IF;
        k := k + 2;
    END LOOP;
    RETURN nullif(out, '');
END $$;

-- A date in the session's date format; without one, DD/MM/YYYY with
-- HH24:MI:SS when the time is not midnight.
CREATE OR REPLACE FUNCTION norva_ora.date_text(v timestamp, s text[]) RETURNS text
LANGUAGE sql IMMUTABLE STRICT RETURN CASE WHEN s[4] <> '' THEN norva_ora.format_date(v, s[4], s)
                WHEN v = date_trunc('day', v) THEN to_char(v, 'DD/MM/YYYY')
                ELSE to_char(v, 'DD/MM/YYYY HH24:MI:SS') END;

-- TO_DATE(text, format), with Oracle's leniency: a separator matches any
-- separator or none, numbers may be shorter, the text may stop early.
CREATE OR REPLACE FUNCTION norva_ora.parse_date(t text, format text, s text[]) RETURNS timestamp
LANGUAGE plpgsql STABLE STRICT SET search_path = pg_catalog AS $$
DECLARE
    elements text[] := norva_ora.parse_date_format(format);
    today date := (statement_timestamp() AT TIME ZONE 'America/Sao_Paulo')::date;
    n int := length(t);
    pos int := 1;
    k int := 1;
    kind text;
    written text;
    yr int := 0;
    mo int := 0;
    dd int := 1;
    doy int := 0;
    jd int := 0;
    hh int := 0;
    mi int := 0;
    ss int := 0;
    twelve boolean := false;
    afternoon boolean := false;
    digits text;
    value int;
    word text;
    names text[];
    m int;
    d date;
BEGIN
    WHILE k < array_length(elements, 1) LOOP
        kind := elements[k];
        written := elements[k + 1];
        k := k + 2;
        IF kind <> 'literal' THEN
            WHILE pos <= n AND substr(t, pos, 1) ~ '\s' LOOP pos := pos + 1; END LOOP;
        END IF;
        EXIT WHEN pos > n;
        IF kind = 'FM' THEN CONTINUE; END IF;
        IF kind = 'literal' THEN
            IF length(written) = 1 AND written !~ '^[[:alnum:]]$' THEN
                WHILE pos <= n AND substr(t, pos, 1) !~ '^[[:alnum:]]$' LOOP pos := pos + 1; END LOOP;
            ELSE
                WHILE pos <= n AND substr(t, pos, 1) ~ '\s' LOOP pos := pos + 1; END LOOP;
                IF upper(substr(t, pos, length(written))) <> upper(written) THEN
                    RAISE EXCEPTION 'ORA-01861: literal does not match format string';
                END IF;
                pos := pos + length(written);
            END IF;
            CONTINUE;
        END IF;
        IF kind IN ('IYYY', 'IYY', 'IY', 'IW', 'WW', 'W') THEN
            RAISE EXCEPTION 'ORA-01820: format code cannot appear in date input format';
        END IF;
        IF kind IN ('MON', 'MONTH', 'DY', 'DAY', 'AM', 'PM', 'A.M.', 'P.M.') THEN
            word := substring(substr(t, pos) FROM '^([[:alpha:].]+(-[[:alpha:]]+)*)');
            word := coalesce(word, '');
            pos := pos + length(word);
            word := upper(word);
            IF kind IN ('MON', 'MONTH') THEN
                mo := 0;
                FOR m IN 1..12 LOOP
                    IF word = (norva_ora.names(s[5], 'MONTH'))[m] OR word = (norva_ora.names(s[5], 'MON'))[m] THEN
                        mo := m;
                    END IF;
                END LOOP;
                IF mo = 0 THEN RAISE EXCEPTION 'ORA-01843: not a valid month'; END IF;
            ELSIF kind IN ('DY', 'DAY') THEN
                IF NOT (word = ANY (norva_ora.names(s[5], 'DAY')) OR word = ANY (norva_ora.names(s[5], 'DY'))) THEN
                    RAISE EXCEPTION 'ORA-01846: not a valid day of the week';
                END IF;
            ELSE
                twelve := true;
                IF word IN ('PM', 'P.M.') THEN afternoon := true;
                ELSIF word NOT IN ('AM', 'A.M.') THEN RAISE EXCEPTION 'ORA-01855: AM/A.M. or PM/P.M. required';
                END IF;
            END IF;
            CONTINUE;
        END IF;
        digits := substring(substr(t, pos) FROM '^[0-9]{1,' || CASE kind
            WHEN 'YYYY' THEN 4 WHEN 'RRRR' THEN 4 WHEN 'YY' THEN 4 WHEN 'RR' THEN 4 WHEN 'YYY' THEN 3
            WHEN 'Y' THEN 1 WHEN 'DDD' THEN 3 WHEN 'D' THEN 1 WHEN 'J' THEN 7 WHEN 'SSSSS' THEN 5
            WHEN 'Q' THEN 1 ELSE 2 END || '}');
        IF digits IS NULL THEN
            RAISE EXCEPTION 'ORA-01858: a non-numeric character was found where a numeric was expected';
        END IF;
        pos := pos + length(digits);
        value := digits::int;
        CASE kind
            WHEN 'YYYY', 'RRRR', 'YY', 'RR' THEN
                IF length(digits) > 2 THEN
                    yr := value;
                ELSIF kind IN ('YYYY', 'YY') THEN
                    yr := extract(year FROM today)::int / 100 * 100 + value;
                ELSIF value < 50 AND extract(year FROM today)::int % 100 >= 50 THEN
                    yr := extract(year FROM today)::int / 100 * 100 + 100 + value;
                ELSIF value >= 50 AND extract(year FROM today)::int % 100 < 50 THEN
                    yr := extract(year FROM today)::int / 100 * 100 - 100 + value;
                ELSE
                    yr := extract(year FROM today)::int / 100 * 100 + value;
                END IF;
            WHEN 'YYY' THEN yr := extract(year FROM today)::int / 1000 * 1000 + value;
            WHEN 'Y' THEN yr := extract(year FROM today)::int / 10 * 10 + value;
            WHEN 'MM' THEN mo := value;
            WHEN 'DD' THEN dd := value;
            WHEN 'DDD' THEN doy := value;
            WHEN 'J' THEN jd := value;
            WHEN 'SSSSS' THEN
                IF value > 86399 THEN RAISE EXCEPTION 'ORA-01853: seconds in day must be between 0 and 86399'; END IF;
                hh := value / 3600;
                mi := value / 60 % 60;
                ss := value % 60;
            WHEN 'HH24' THEN hh := value;
            WHEN 'HH', 'HH12' THEN hh := value; twelve := true;
            WHEN 'MI' THEN mi := value;
            WHEN 'SS' THEN ss := value;
            ELSE NULL;
        END CASE;
    END LOOP;
    WHILE pos <= n AND substr(t, pos, 1) ~ '\s' LOOP pos := pos + 1; END LOOP;
    IF pos <= n THEN
        RAISE EXCEPTION 'ORA-01830: date format picture ends before converting entire input string';
    END IF;
    IF yr = 0 THEN yr := extract(year FROM today)::int; END IF;
    IF mo = 0 THEN mo := CASE WHEN doy > 0 THEN 1 ELSE extract(month FROM today)::int END; END IF;
    IF mo < 1 OR mo > 12 THEN RAISE EXCEPTION 'ORA-01843: not a valid month'; END IF;
    IF dd < 1 OR dd > 31 THEN
        RAISE EXCEPTION 'ORA-01847: day of month must be between 1 and last day of month';
    END IF;
    IF twelve THEN
        IF hh < 1 OR hh > 12 THEN RAISE EXCEPTION 'ORA-01849: hour must be between 1 and 12'; END IF;
        hh := hh % 12 + CASE WHEN afternoon THEN 12 ELSE 0 END;
    END IF;
    IF hh > 23 THEN RAISE EXCEPTION 'ORA-01850: hour must be between 0 and 23'; END IF;
    IF mi > 59 THEN RAISE EXCEPTION 'ORA-01851: minutes must be between 0 and 59'; END IF;
    IF ss > 59 THEN RAISE EXCEPTION 'ORA-01852: seconds must be between 0 and 59'; END IF;
    IF jd > 0 THEN
        d := to_date(jd::text, 'J');
    ELSIF doy > 0 THEN
        d := make_date(yr, 1, 1) + (doy - 1);
    ELSE
        IF dd > extract(day FROM (make_date(yr, mo, 1) + interval '1 month' - interval '1 day'))::int THEN
            RAISE EXCEPTION 'ORA-01839: date not valid for month specified';
        END IF;
        d := make_date(yr, mo, dd);
    END IF;
    RETURN d + make_time(hh, mi, ss);
END $$;

-- The start of the unit a TRUNC or ROUND format names.
CREATE OR REPLACE FUNCTION norva_ora.date_unit(format text) RETURNS text
LANGUAGE sql IMMUTABLE BEGIN ATOMIC
    SELECT CASE
        WHEN f IN ('', 'DD', 'DDD', 'J') THEN 'day'
        WHEN f = 'Q' THEN 'quarter'
        WHEN f = 'IW' THEN 'isoweek'
        WHEN f = 'WW' THEN 'yearweek'
        WHEN f = 'W' THEN 'monthweek'
        WHEN f IN ('D', 'DY', 'DAY') THEN 'weekday'
        WHEN f IN ('MM', 'MON', 'MONTH', 'RM') THEN 'month'
        WHEN f IN ('YYYY', 'YEAR', 'YYY', 'YY', 'Y', 'RRRR', 'RR') THEN 'year'
        WHEN f IN ('HH', 'HH24', 'HH12') THEN 'hour'
        WHEN f = 'MI' THEN 'minute'
        ELSE norva_ora.fail('ORA-01821: date format not recognized')::text END
    FROM (SELECT upper(btrim(coalesce(format, ''))) AS f) s;
END;

CREATE OR REPLACE FUNCTION norva_ora.trunc_date(v timestamp, format text, s text[]) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT RETURN CASE norva_ora.date_unit(format)
        WHEN 'year' THEN date_trunc('year', v)
        WHEN 'quarter' THEN date_trunc('quarter', v)
        WHEN 'month' THEN date_trunc('month', v)
        WHEN 'isoweek' THEN date_trunc('week', v)
        WHEN 'yearweek' THEN date_trunc('day', v) - ((extract(doy FROM v)::int - 1) % 7) * interval '1 day'
        WHEN 'monthweek' THEN date_trunc('day', v) - ((extract(day FROM v)::int - 1) % 7) * interval '1 day'
        WHEN 'weekday' THEN date_trunc('day', v)
            - ((extract(isodow FROM v)::int - s[6]::int + 7) % 7) * interval '1 day'
        WHEN 'day' THEN date_trunc('day', v)
        WHEN 'hour' THEN date_trunc('hour', v)
        WHEN 'minute' THEN date_trunc('minute', v) END;

CREATE OR REPLACE FUNCTION norva_ora.round_date(v timestamp, format text, s text[]) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT BEGIN ATOMIC
    SELECT CASE norva_ora.date_unit(format)
        WHEN 'year' THEN CASE WHEN extract(month FROM v) >= 7 THEN start + interval '1 year' ELSE start END
        WHEN 'quarter' THEN CASE WHEN (extract(month FROM v)::int - 1) % 3 = 2
                                      OR ((extract(month FROM v)::int - 1) % 3 = 1 AND extract(day FROM v) >= 16)
                                 THEN start + interval '3 months' ELSE start END
        WHEN 'month' THEN CASE WHEN extract(day FROM v) >= 16 THEN start + interval '1 month' ELSE start END
        WHEN 'day' THEN CASE WHEN extract(hour FROM v) >= 12 THEN start + interval '1 day' ELSE start END
        WHEN 'hour' THEN CASE WHEN extract(minute FROM v) >= 30 THEN start + interval '1 hour' ELSE start END
        WHEN 'minute' THEN CASE WHEN extract(second FROM v) >= 30 THEN start + interval '1 minute' ELSE start END
        ELSE CASE WHEN v - start >= interval '302400 seconds' THEN start + interval '7 days' ELSE start END END
    FROM (SELECT norva_ora.trunc_date(v, format, s) AS start) b;
END;

-- ROWID: the row's address, as text.
CREATE OR REPLACE FUNCTION norva_ora.rowid(address tid) RETURNS text
LANGUAGE sql IMMUTABLE STRICT RETURN address::text;

CREATE OR REPLACE FUNCTION norva_ora.sysdate() RETURNS timestamp
LANGUAGE sql STABLE RETURN date_trunc('second', statement_timestamp() AT TIME ZONE 'America/Sao_Paulo')
    + coalesce(nullif(current_setting('norva.clock_offset', true), '')::int, 0) * interval '1 second';

-- ---------------------------------------------------------------------------
-- TO_CHAR, TO_NUMBER, TO_DATE

CREATE OR REPLACE FUNCTION norva_ora.to_char(v numeric) RETURNS text
LANGUAGE sql STABLE STRICT RETURN norva_ora.number_text(v);
CREATE OR REPLACE FUNCTION norva_ora.to_char(v numeric, format text) RETURNS text
LANGUAGE sql STABLE STRICT RETURN norva_ora.format_number(v, format, norva_ora.session_nls());
CREATE OR REPLACE FUNCTION norva_ora.to_char(v numeric, format text, nls text) RETURNS text
LANGUAGE sql STABLE STRICT RETURN norva_ora.format_number(v, format, norva_ora.nls_with(norva_ora.session_nls(), nls));
CREATE OR REPLACE FUNCTION norva_ora.to_char(v double precision) RETURNS text
LANGUAGE sql STABLE STRICT RETURN norva_ora.number_text(v::numeric);
CREATE OR REPLACE FUNCTION norva_ora.to_char(v double precision, format text) RETURNS text
LANGUAGE sql STABLE STRICT RETURN norva_ora.to_char(v::numeric, format);
CREATE OR REPLACE FUNCTION norva_ora.to_char(v timestamp) RETURNS text
LANGUAGE sql STABLE STRICT RETURN norva_ora.date_text(v, norva_ora.session_nls());
CREATE OR REPLACE FUNCTION norva_ora.to_char(v timestamp, format text) RETURNS text
LANGUAGE sql STABLE STRICT RETURN norva_ora.format_date(v, format, norva_ora.session_nls());
CREATE OR REPLACE FUNCTION norva_ora.to_char(v timestamp, format text, nls text) RETURNS text
LANGUAGE sql STABLE STRICT RETURN norva_ora.format_date(v, format, norva_ora.nls_with(norva_ora.session_nls(), nls));
CREATE OR REPLACE FUNCTION norva_ora.to_char(v text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT RETURN v;

CREATE OR REPLACE FUNCTION norva_ora.to_number(v text) RETURNS numeric
LANGUAGE sql STABLE STRICT RETURN norva_ora.to_num(v);
CREATE OR REPLACE FUNCTION norva_ora.to_number(v numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT RETURN v;
CREATE OR REPLACE FUNCTION norva_ora.to_number(v text, format text) RETURNS numeric
LANGUAGE sql STABLE STRICT RETURN norva_ora.parse_number(v, format, norva_ora.session_nls());
CREATE OR REPLACE FUNCTION norva_ora.to_number(v text, format text, nls text) RETURNS numeric
LANGUAGE sql STABLE STRICT RETURN norva_ora.parse_number(v, format, norva_ora.nls_with(norva_ora.session_nls(), nls));

-- Oracle's implicit conversion of a text to a date: the session's format,
-- or the engine's own DD/MM/YYYY [HH24:MI:SS].
CREATE OR REPLACE FUNCTION norva_ora.to_date(v text) RETURNS timestamp
LANGUAGE sql STABLE STRICT BEGIN ATOMIC
    SELECT norva_ora.parse_date(v, coalesce(nullif(s[4], ''), 'DD/MM/YYYY HH24:MI:SS'), s)
    FROM (SELECT norva_ora.session_nls() AS s) n;
END;
CREATE OR REPLACE FUNCTION norva_ora.to_date(v timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT RETURN v;
CREATE OR REPLACE FUNCTION norva_ora.to_date(v text, format text) RETURNS timestamp
LANGUAGE sql STABLE STRICT RETURN norva_ora.parse_date(v, format, norva_ora.session_nls());
CREATE OR REPLACE FUNCTION norva_ora.to_date(v text, format text, nls text) RETURNS timestamp
LANGUAGE sql STABLE STRICT RETURN norva_ora.parse_date(v, format, norva_ora.nls_with(norva_ora.session_nls(), nls));

-- ---------------------------------------------------------------------------
-- TRUNC, ROUND and the date functions

CREATE OR REPLACE FUNCTION norva_ora.trunc(v numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT RETURN pg_catalog.trunc(v);
CREATE OR REPLACE FUNCTION norva_ora.trunc(v numeric, places numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT RETURN pg_catalog.trunc(v, places::int);
CREATE OR REPLACE FUNCTION norva_ora.trunc(v double precision) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT RETURN pg_catalog.trunc(v::numeric);
CREATE OR REPLACE FUNCTION norva_ora.trunc(v timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT RETURN date_trunc('day', v);
CREATE OR REPLACE FUNCTION norva_ora.trunc(v timestamp, format text) RETURNS timestamp
LANGUAGE sql STABLE STRICT RETURN norva_ora.trunc_date(v, format, norva_ora.session_nls());

CREATE OR REPLACE FUNCTION norva_ora.round(v numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT RETURN pg_catalog.round(v);
CREATE OR REPLACE FUNCTION norva_ora.round(v numeric, places numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT RETURN pg_catalog.round(v, places::int);
CREATE OR REPLACE FUNCTION norva_ora.round(v double precision) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT RETURN pg_catalog.round(v::numeric);
CREATE OR REPLACE FUNCTION norva_ora.round(v timestamp) RETURNS timestamp
LANGUAGE sql STABLE STRICT RETURN norva_ora.round_date(v, 'DD', norva_ora.session_nls());
CREATE OR REPLACE FUNCTION norva_ora.round(v timestamp, format text) RETURNS timestamp
LANGUAGE sql STABLE STRICT RETURN norva_ora.round_date(v, format, norva_ora.session_nls());

CREATE OR REPLACE FUNCTION norva_ora.last_day(v timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT RETURN date_trunc('month', v) + interval '1 month' - interval '1 day' + (v - date_trunc('day', v));

-- The same day `months` later; from a month's last day, the last day.
CREATE OR REPLACE FUNCTION norva_ora.add_months(v timestamp, months numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT RETURN CASE WHEN date_trunc('day', v) = date_trunc('day', norva_ora.last_day(v))
                THEN norva_ora.last_day(v + trunc(months)::int * interval '1 month')
                ELSE v + trunc(months)::int * interval '1 month' END;

CREATE OR REPLACE FUNCTION norva_ora.months_between(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT BEGIN ATOMIC
    SELECT CASE WHEN extract(day FROM a) = extract(day FROM b)
                     OR (date_trunc('day', a) = date_trunc('day', norva_ora.last_day(a))
                         AND date_trunc('day', b) = date_trunc('day', norva_ora.last_day(b)))
                THEN months
                ELSE months + norva_ora.div((extract(day FROM a) - extract(day FROM b)) * 86400
                                            + extract(epoch FROM (a - date_trunc('day', a)))
                                            - extract(epoch FROM (b - date_trunc('day', b))), 31 * 86400) END
    FROM (SELECT ((extract(year FROM a) - extract(year FROM b)) * 12
                  + extract(month FROM a) - extract(month FROM b))::numeric AS months) m;
END;

-- The first day named `day` (in the session's language) after `v`.
CREATE OR REPLACE FUNCTION norva_ora.next_day(v timestamp, day text) RETURNS timestamp
LANGUAGE plpgsql STABLE STRICT SET search_path = pg_catalog AS $$
DECLARE
    language text := (norva_ora.session_nls())[5];
    wanted text := upper(btrim(day));
    k int;
    target int := NULL;
BEGIN
    FOR k IN 1..7 LOOP
        IF wanted = (norva_ora.names(language, 'DAY'))[k] OR wanted = (norva_ora.names(language, 'DY'))[k] THEN
            target := k - 1;
        END IF;
    END LOOP;
    IF target IS NULL THEN
        RAISE EXCEPTION 'ORA-01846: not a valid day of the week';
    END IF;
    RETURN v + ((target - extract(dow FROM v)::int + 6) % 7 + 1) * interval '1 day';
END $$;

-- ---------------------------------------------------------------------------
-- Texts

CREATE OR REPLACE FUNCTION norva_ora.substr(s text, start_at numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT BEGIN ATOMIC
    SELECT nullif(CASE WHEN p < 0 THEN CASE WHEN -p > length(s) THEN NULL ELSE pg_catalog.substr(s, length(s) + p + 1) END
                       ELSE pg_catalog.substr(s, greatest(p, 1)) END, '')
    FROM (SELECT trunc(start_at)::int AS p) a;
END;
CREATE OR REPLACE FUNCTION norva_ora.substr(s text, start_at numeric, count numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT BEGIN ATOMIC
    SELECT CASE WHEN l < 1 THEN NULL
                ELSE nullif(CASE WHEN p < 0 THEN CASE WHEN -p > length(s) THEN NULL
                                                      ELSE pg_catalog.substr(s, length(s) + p + 1, l) END
                                 ELSE pg_catalog.substr(s, greatest(p, 1), l) END, '') END
    FROM (SELECT trunc(start_at)::int AS p, trunc(count)::int AS l) a;
END;
CREATE OR REPLACE FUNCTION norva_ora.substr(s numeric, start_at numeric) RETURNS text
LANGUAGE sql STABLE STRICT RETURN norva_ora.substr(norva_ora.number_text(s), start_at);
CREATE OR REPLACE FUNCTION norva_ora.substr(s numeric, start_at numeric, count numeric) RETURNS text
LANGUAGE sql STABLE STRICT RETURN norva_ora.substr(norva_ora.number_text(s), start_at, count);

-- INSTR(s, sub, position, occurrence): a negative position searches
-- backwards from that place from the end.
CREATE OR REPLACE FUNCTION norva_ora.instr(s text, sub text, start_at numeric DEFAULT 1, occurrence numeric DEFAULT 1)
RETURNS numeric
LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog AS $$
DECLARE
    p int := trunc(start_at)::int;
    want int := trunc(occurrence)::int;
    found int := 0;
    k int;
    n int := length(s);
    m int := length(sub);
BEGIN
    IF p = 0 OR want < 1 THEN
        IF want < 1 THEN RAISE EXCEPTION 'ORA-01428: argument ''%'' is out of range', want; END IF;
        RETURN 0;
    END IF;
    IF p > 0 THEN
        IF p = 1 AND want = 1 THEN RETURN strpos(s, sub); END IF;
        k := p;
        WHILE k + m - 1 <= n LOOP
            IF pg_catalog.substr(s, k, m) = sub THEN
                found := found + 1;
                IF found = want THEN RETURN k; END IF;
            END IF;
            k := k + 1;
        END LOOP;
        RETURN 0;
    END IF;
    k := n + p + 1;
    IF k + m - 1 > n THEN k := n - m + 1; END IF;
    WHILE k >= 1 LOOP
        IF pg_catalog.substr(s, k, m) = sub THEN
            found := found + 1;
            IF found = want THEN RETURN k; END IF;
        END IF;
        k := k - 1;
    END LOOP;
    RETURN 0;
END $$;

CREATE OR REPLACE FUNCTION norva_ora.lpad(s text, width numeric, fill text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE STRICT RETURN nullif(pg_catalog.lpad(s, trunc(width)::int, fill), '');
CREATE OR REPLACE FUNCTION norva_ora.rpad(s text, width numeric, fill text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE STRICT RETURN nullif(pg_catalog.rpad(s, trunc(width)::int, fill), '');
CREATE OR REPLACE FUNCTION norva_ora.lpad(s numeric, width numeric, fill text DEFAULT ' ') RETURNS text
LANGUAGE sql STABLE STRICT RETURN norva_ora.lpad(norva_ora.number_text(s), width, fill);
CREATE OR REPLACE FUNCTION norva_ora.rpad(s numeric, width numeric, fill text DEFAULT ' ') RETURNS text
LANGUAGE sql STABLE STRICT RETURN norva_ora.rpad(norva_ora.number_text(s), width, fill);

-- The check of a VARCHAR2(n) column: a longer value fails naming the
-- column and both lengths.
CREATE OR REPLACE FUNCTION norva_ora.fits(v text, width int, owner text, table_name text, column_name text)
RETURNS boolean
LANGUAGE sql IMMUTABLE
RETURN CASE WHEN v IS NULL OR char_length(v) <= width THEN true
            ELSE norva_ora.fail(format('ORA-12899: value too large for column "%s"."%s"."%s" (actual: %s, maximum: %s)',
                                       owner, table_name, column_name, char_length(v), width)) IS NULL END;

-- TRIM(LEADING|TRAILING|BOTH c FROM s): one character only.
CREATE OR REPLACE FUNCTION norva_ora.trim(mode text, set text, s text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT RETURN CASE WHEN length(set) <> 1 THEN norva_ora.fail('ORA-30001: trim set should have only one character')::text
                WHEN mode = 'L' THEN nullif(ltrim(s, set), '')
                WHEN mode = 'T' THEN nullif(rtrim(s, set), '')
                ELSE nullif(btrim(s, set), '') END;

CREATE OR REPLACE FUNCTION norva_ora.translate(s text, from_set text, to_set text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT RETURN nullif(pg_catalog.translate(s, from_set, to_set), '');

CREATE OR REPLACE FUNCTION norva_ora.replace(s text, target text) RETURNS text
LANGUAGE sql IMMUTABLE RETURN nullif(pg_catalog.replace(s, coalesce(target, ''), ''), '');
CREATE OR REPLACE FUNCTION norva_ora.replace(s text, target text, replacement text) RETURNS text
LANGUAGE sql IMMUTABLE RETURN CASE WHEN target IS NULL THEN s
                ELSE nullif(pg_catalog.replace(s, target, coalesce(replacement, '')), '') END;

-- CAST(x AS VARCHAR2(n)): a longer text is refused, not cut.
CREATE OR REPLACE FUNCTION norva_ora.cast_text(s text, width int) RETURNS text
LANGUAGE sql IMMUTABLE STRICT RETURN CASE WHEN length(s) > width
                THEN norva_ora.fail('ORA-25137: Data value out of range')::text ELSE s END;
CREATE OR REPLACE FUNCTION norva_ora.cast_text(s numeric, width int) RETURNS text
LANGUAGE sql STABLE STRICT RETURN norva_ora.cast_text(norva_ora.number_text(s), width);

-- ---------------------------------------------------------------------------
-- Regular expressions: Oracle's REGEXP_REPLACE replaces every match.

CREATE OR REPLACE FUNCTION norva_ora.regexp_replace(s text, pattern text, replacement text DEFAULT NULL,
                                                    start_at numeric DEFAULT 1, occurrence numeric DEFAULT 0,
                                                    flags text DEFAULT '')
RETURNS text
LANGUAGE sql IMMUTABLE RETURN nullif(pg_catalog.regexp_replace(s, pattern, coalesce(replacement, ''), trunc(start_at)::int,
                                            trunc(occurrence)::int, coalesce(flags, '')), '');

-- ---------------------------------------------------------------------------
-- Numbers

CREATE OR REPLACE FUNCTION norva_ora.remainder(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT BEGIN ATOMIC
    SELECT a - b * CASE WHEN abs(q - trunc(q)) = 0.5 THEN 2 * pg_catalog.round(q / 2) ELSE pg_catalog.round(q) END
    FROM (SELECT round(a, 60) / b AS q) r;
END;

-- AVG with Oracle's rounding of the quotient.
CREATE OR REPLACE FUNCTION norva_ora.avg_step(state numeric[], v numeric) RETURNS numeric[]
LANGUAGE sql IMMUTABLE RETURN CASE WHEN v IS NULL THEN state ELSE ARRAY[state[1] + v, state[2] + 1] END;
CREATE OR REPLACE FUNCTION norva_ora.avg_final(state numeric[]) RETURNS numeric
LANGUAGE sql IMMUTABLE RETURN CASE WHEN state[2] = 0 THEN NULL ELSE norva_ora.div(state[1], state[2]) END;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
                   WHERE n.nspname = 'norva_ora' AND p.proname = 'avg') THEN
        CREATE AGGREGATE norva_ora.avg(numeric) (SFUNC = norva_ora.avg_step, STYPE = numeric[],
                                                 FINALFUNC = norva_ora.avg_final, INITCOND = '{0,0}');
    END IF;
END $$;

-- LISTAGG's values: numbers and dates in their text forms.
CREATE OR REPLACE FUNCTION norva_ora.text_of(v text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT RETURN v;
CREATE OR REPLACE FUNCTION norva_ora.text_of(v numeric) RETURNS text
LANGUAGE sql STABLE STRICT RETURN norva_ora.number_text(v);
CREATE OR REPLACE FUNCTION norva_ora.text_of(v timestamp) RETURNS text
LANGUAGE sql STABLE STRICT RETURN norva_ora.date_text(v, norva_ora.session_nls());

-- ---------------------------------------------------------------------------
-- Operators where Oracle's answer differs from the server's own

-- UPPER, LOWER and LIKE of a number or a date read its text form, as
-- Oracle converts it (a filter's "contains" on a code column).
CREATE OR REPLACE FUNCTION norva_ora.upper(v numeric) RETURNS text
LANGUAGE sql STABLE STRICT RETURN upper(norva_ora.to_char(v));
CREATE OR REPLACE FUNCTION norva_ora.upper(v timestamp) RETURNS text
LANGUAGE sql STABLE STRICT RETURN upper(norva_ora.to_char(v));
CREATE OR REPLACE FUNCTION norva_ora.lower(v numeric) RETURNS text
LANGUAGE sql STABLE STRICT RETURN lower(norva_ora.to_char(v));
CREATE OR REPLACE FUNCTION norva_ora.lower(v timestamp) RETURNS text
LANGUAGE sql STABLE STRICT RETURN lower(norva_ora.to_char(v));
CREATE OR REPLACE FUNCTION norva_ora.like(a numeric, b text) RETURNS boolean
LANGUAGE sql STABLE RETURN norva_ora.to_char(a) LIKE b;
CREATE OR REPLACE FUNCTION norva_ora.not_like(a numeric, b text) RETURNS boolean
LANGUAGE sql STABLE RETURN norva_ora.to_char(a) NOT LIKE b;

-- ||: a null is an empty text, an empty result is null; numbers and dates
-- in Oracle's text forms; CHAR keeps its blanks.
CREATE OR REPLACE FUNCTION norva_ora.cat(a text, b text) RETURNS text
LANGUAGE sql IMMUTABLE RETURN nullif(concat(a, b), '');
CREATE OR REPLACE FUNCTION norva_ora.cat(a bpchar, b text) RETURNS text
LANGUAGE sql IMMUTABLE RETURN nullif(concat(a, b), '');
CREATE OR REPLACE FUNCTION norva_ora.cat(a text, b bpchar) RETURNS text
LANGUAGE sql IMMUTABLE RETURN nullif(concat(a, b), '');
CREATE OR REPLACE FUNCTION norva_ora.cat(a bpchar, b bpchar) RETURNS text
LANGUAGE sql IMMUTABLE RETURN nullif(concat(a, b), '');
CREATE OR REPLACE FUNCTION norva_ora.cat(a numeric, b text) RETURNS text
LANGUAGE sql STABLE RETURN nullif(concat(norva_ora.number_text(a), b), '');
CREATE OR REPLACE FUNCTION norva_ora.cat(a text, b numeric) RETURNS text
LANGUAGE sql STABLE RETURN nullif(concat(a, norva_ora.number_text(b)), '');
CREATE OR REPLACE FUNCTION norva_ora.cat(a numeric, b numeric) RETURNS text
LANGUAGE sql STABLE RETURN nullif(concat(norva_ora.number_text(a), norva_ora.number_text(b)), '');
CREATE OR REPLACE FUNCTION norva_ora.cat(a timestamp, b text) RETURNS text
LANGUAGE sql STABLE RETURN nullif(concat(norva_ora.text_of(a), b), '');
CREATE OR REPLACE FUNCTION norva_ora.cat(a text, b timestamp) RETURNS text
LANGUAGE sql STABLE RETURN nullif(concat(a, norva_ora.text_of(b)), '');

-- Division keeps Oracle's 40 digits, and integers divide as numbers.
CREATE OR REPLACE FUNCTION norva_ora.divide(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT RETURN norva_ora.div(a, b);

-- A date plus or minus days (fractions are hours, minutes, seconds); the
-- difference of two dates in days.
CREATE OR REPLACE FUNCTION norva_ora.date_plus(a timestamp, days numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT RETURN a + make_interval(secs => pg_catalog.round(days * 86400));
CREATE OR REPLACE FUNCTION norva_ora.days_plus(days numeric, a timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT RETURN a + make_interval(secs => pg_catalog.round(days * 86400));
CREATE OR REPLACE FUNCTION norva_ora.date_minus(a timestamp, days numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT RETURN a - make_interval(secs => pg_catalog.round(days * 86400));
CREATE OR REPLACE FUNCTION norva_ora.date_difference(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT RETURN norva_ora.div(extract(epoch FROM (a - b)), 86400);

-- A number compared with a text reads the text as a number.
CREATE OR REPLACE FUNCTION norva_ora.eq(a text, b numeric) RETURNS boolean
LANGUAGE sql STABLE STRICT RETURN norva_ora.to_num(a) = b;
CREATE OR REPLACE FUNCTION norva_ora.ne(a text, b numeric) RETURNS boolean
LANGUAGE sql STABLE STRICT RETURN norva_ora.to_num(a) <> b;
CREATE OR REPLACE FUNCTION norva_ora.lt(a text, b numeric) RETURNS boolean
LANGUAGE sql STABLE STRICT RETURN norva_ora.to_num(a) < b;
CREATE OR REPLACE FUNCTION norva_ora.le(a text, b numeric) RETURNS boolean
LANGUAGE sql STABLE STRICT RETURN norva_ora.to_num(a) <= b;
CREATE OR REPLACE FUNCTION norva_ora.gt(a text, b numeric) RETURNS boolean
LANGUAGE sql STABLE STRICT RETURN norva_ora.to_num(a) > b;
CREATE OR REPLACE FUNCTION norva_ora.ge(a text, b numeric) RETURNS boolean
LANGUAGE sql STABLE STRICT RETURN norva_ora.to_num(a) >= b;
CREATE OR REPLACE FUNCTION norva_ora.eq(a numeric, b text) RETURNS boolean
LANGUAGE sql STABLE STRICT RETURN a = norva_ora.to_num(b);
CREATE OR REPLACE FUNCTION norva_ora.ne(a numeric, b text) RETURNS boolean
LANGUAGE sql STABLE STRICT RETURN a <> norva_ora.to_num(b);
CREATE OR REPLACE FUNCTION norva_ora.lt(a numeric, b text) RETURNS boolean
LANGUAGE sql STABLE STRICT RETURN a < norva_ora.to_num(b);
CREATE OR REPLACE FUNCTION norva_ora.le(a numeric, b text) RETURNS boolean
LANGUAGE sql STABLE STRICT RETURN a <= norva_ora.to_num(b);
CREATE OR REPLACE FUNCTION norva_ora.gt(a numeric, b text) RETURNS boolean
LANGUAGE sql STABLE STRICT RETURN a > norva_ora.to_num(b);
CREATE OR REPLACE FUNCTION norva_ora.ge(a numeric, b text) RETURNS boolean
LANGUAGE sql STABLE STRICT RETURN a >= norva_ora.to_num(b);

-- Operators are made once; their functions above are replaced in place.
DO $$
DECLARE
    operator_row text[];
    operator_rows text[] := ARRAY[
        ['||', 'text', 'text', 'cat'], ['||', 'bpchar', 'text', 'cat'], ['||', 'text', 'bpchar', 'cat'],
        ['||', 'bpchar', 'bpchar', 'cat'], ['||', 'numeric', 'text', 'cat'], ['||', 'text', 'numeric', 'cat'],
        ['||', 'timestamp', 'text', 'cat'], ['||', 'text', 'timestamp', 'cat'],
        ['||', 'integer', 'text', 'cat'], ['||', 'text', 'integer', 'cat'],
        ['||', 'bigint', 'text', 'cat'], ['||', 'text', 'bigint', 'cat'],
        ['/', 'numeric', 'numeric', 'divide'], ['/', 'integer', 'integer', 'divide'],
        ['/', 'bigint', 'bigint', 'divide'], ['/', 'integer', 'bigint', 'divide'],
        ['/', 'bigint', 'integer', 'divide'], ['/', 'smallint', 'smallint', 'divide'],
        ['/', 'smallint', 'integer', 'divide'], ['/', 'integer', 'smallint', 'divide'],
        ['/', 'smallint', 'bigint', 'divide'], ['/', 'bigint', 'smallint', 'divide'],
        ['+', 'timestamp', 'numeric', 'date_plus'], ['+', 'numeric', 'timestamp', 'days_plus'],
        ['-', 'timestamp', 'numeric', 'date_minus'], ['-', 'timestamp', 'timestamp', 'date_difference'],
        ['+', 'timestamp', 'integer', 'date_plus'], ['+', 'integer', 'timestamp', 'days_plus'],
        ['-', 'timestamp', 'integer', 'date_minus'],
        ['=', 'text', 'numeric', 'eq'], ['<>', 'text', 'numeric', 'ne'], ['<', 'text', 'numeric', 'lt'],
        ['<=', 'text', 'numeric', 'le'], ['>', 'text', 'numeric', 'gt'], ['>=', 'text', 'numeric', 'ge'],
        ['=', 'numeric', 'text', 'eq'], ['<>', 'numeric', 'text', 'ne'], ['<', 'numeric', 'text', 'lt'],
        ['<=', 'numeric', 'text', 'le'], ['>', 'numeric', 'text', 'gt'], ['>=', 'numeric', 'text', 'ge'],
        ['=', 'text', 'integer', 'eq'], ['=', 'integer', 'text', 'eq'],
        ['=', 'text', 'bigint', 'eq'], ['=', 'bigint', 'text', 'eq'],
        ['~~', 'numeric', 'text', 'like'], ['!~~', 'numeric', 'text', 'not_like']];
    left_type text;
    right_type text;
    fn_left text;
    fn_right text;
BEGIN
    FOREACH operator_row SLICE 1 IN ARRAY operator_rows LOOP
        left_type := operator_row[2];
        right_type := operator_row[3];
        -- integers reach the numeric functions through their cast
        fn_left := CASE WHEN left_type IN ('integer', 'bigint', 'smallint') THEN 'numeric' ELSE left_type END;
        fn_right := CASE WHEN right_type IN ('integer', 'bigint', 'smallint') THEN 'numeric' ELSE right_type END;
        IF NOT EXISTS (SELECT 1 FROM pg_operator o JOIN pg_namespace n ON n.oid = o.oprnamespace
                       WHERE n.nspname = 'norva_ora' AND o.oprname = operator_row[1]
                         AND o.oprleft = left_type::regtype AND o.oprright = right_type::regtype) THEN
            IF fn_left = left_type AND fn_right = right_type THEN
                EXECUTE format('CREATE OPERATOR norva_ora.%s (LEFTARG = %s, RIGHTARG = %s, FUNCTION = norva_ora.%s)',
                               operator_row[1], left_type, right_type, operator_row[4]);
            ELSE
                EXECUTE format('CREATE OR REPLACE FUNCTION norva_ora.%s_%s_%s(a %s, b %s) RETURNS %s '
                               'LANGUAGE sql STABLE RETURN norva_ora.%s(a::%s, b::%s)',
                               operator_row[4], replace(left_type, ' ', '_'), replace(right_type, ' ', '_'), left_type,
                               right_type,
                               (SELECT format_type(p.prorettype, NULL) FROM pg_proc p
                                JOIN pg_namespace n ON n.oid = p.pronamespace
                                WHERE n.nspname = 'norva_ora' AND p.proname = operator_row[4]
                                  AND p.proargtypes[0] = fn_left::regtype AND p.proargtypes[1] = fn_right::regtype),
                               operator_row[4], fn_left, fn_right);
                EXECUTE format('CREATE OPERATOR norva_ora.%s (LEFTARG = %s, RIGHTARG = %s, FUNCTION = norva_ora.%s_%s_%s)',
                               operator_row[1], left_type, right_type, operator_row[4], replace(left_type, ' ', '_'),
                               replace(right_type, ' ', '_'));
            END IF;
        END IF;
    END LOOP;
END $$;
