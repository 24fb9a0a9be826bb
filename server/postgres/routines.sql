-- The suite's package routines on the server engine, in PL/pgSQL. A package
-- routine SCHEMA.PACKAGE.ROUTINE is the function SCHEMA.PACKAGE__ROUTINE.
-- Oracle's package variables are session settings named norva_session.
-- and the key (norva_session.norva_empresa for NORVA.EMPRESA), the same the
-- data layer's session values use; it keeps them across rollbacks as
-- Oracle keeps a package's state. Every routine raises Oracle's texts
-- ('ORA-2nnnn: ...'), which the error window translates.

-- NORVA.PKG_NORVA: the current company and the user's restrictions.

CREATE OR REPLACE FUNCTION norva.pkg_norva__get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('norva_session.norva_empresa', true), '')::numeric
$$;

CREATE OR REPLACE FUNCTION norva.pkg_norva__set_empresa(codigo numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    stored numeric;
BEGIN
    IF codigo IS NULL THEN
        RAISE EXCEPTION 'ORA-20001: Empresa não informada.';
    END IF;
    SELECT e.codigo_empresa INTO stored FROM norva_fis.empresa e WHERE e.codigo_empresa = codigo;
    IF stored IS NULL THEN
        RAISE EXCEPTION 'ORA-20001: Empresa % não cadastrada.', codigo;
    END IF;
    PERFORM set_config('norva_session.norva_empresa', stored::text, false);
END
$$;

-- 1 when the session user is restricted; 0 without a row or with a null.
-- Named as a routine of PKG_NORVA, so it is never taken for the table.
CREATE OR REPLACE FUNCTION norva.pkg_norva__restricao(coluna text) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    flag numeric;
BEGIN
    EXECUTE format('SELECT coalesce(%I, 0) FROM norva.restricao_usuario WHERE usuario = $1', coluna)
        INTO flag USING upper(session_user);
    RETURN coalesce(flag, 0);
END
$$;

CREATE OR REPLACE FUNCTION norva.pkg_norva__get_no_insert() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT norva.pkg_norva__restricao('no_insert') $$;

CREATE OR REPLACE FUNCTION norva.pkg_norva__get_no_update() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT norva.pkg_norva__restricao('no_update') $$;

CREATE OR REPLACE FUNCTION norva.pkg_norva__get_no_delete() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT norva.pkg_norva__restricao('no_delete') $$;

-- NORVA.SET_NLS_PARAMETERS: the suite's formats for the session, a comma
-- for decimals and Portuguese names of months and days. The date format
-- stays the engine's own until a session sets one with ALTER SESSION.
CREATE OR REPLACE FUNCTION norva.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('norva_session.nls_date_format', 'DD/MM/YYYY', false);
    PERFORM set_config('norva_session.nls_numeric_characters', ',.', false);
    PERFORM set_config('norva_session.nls_language', 'BRAZILIAN PORTUGUESE', false);
    PERFORM norva_ora.set_nls('NLS_NUMERIC_CHARACTERS', ',.');
    PERFORM norva_ora.set_nls('NLS_LANGUAGE', 'BRAZILIAN PORTUGUESE');
END
$$;

-- NORVA.PKG_ERRO.MENSAGEM_ERRO: the text shown to the user for a raw error
-- text, from the patterns of NORVA.MENSAGEM_ERRO, in the session's language
-- (NORVA.IDIOMA: 1 Portuguese, 2 Spanish, 3 English). Patterns match with
-- regard to letter case and with no escape character, as Oracle's LIKE
-- does; %1, %2, ... take the groups of EXTRACAO, or the raw text's first
-- line.

CREATE OR REPLACE FUNCTION norva.pkg_erro__mensagem_erro(raw text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    idioma int := coalesce(nullif(current_setting('norva_session.norva_idioma', true), '')::int, 1);
    mensagem text;
    extracao text;
    partes text[];
BEGIN
    IF raw IS NULL OR raw = '' THEN
        RETURN NULL;
    END IF;
    SELECT CASE idioma WHEN 2 THEN coalesce(m.mensagem_es, m.mensagem)
                       WHEN 3 THEN coalesce(m.mensagem_en, m.mensagem)
                       ELSE m.mensagem END,
           m.extracao
      INTO mensagem, extracao
      FROM norva.mensagem_erro m
     WHERE raw LIKE m.padrao ESCAPE ''
     ORDER BY m.sequencia
     LIMIT 1;
    IF NOT FOUND THEN
        RETURN CASE idioma WHEN 2 THEN 'Ocurrió un error no previsto en la base de datos: '
                           WHEN 3 THEN 'An unforeseen error occurred in the database: '
                           ELSE 'Ocorreu um erro não previsto no banco de dados: ' END || btrim(raw);
    END IF;
    IF extracao IS NOT NULL THEN
        partes := regexp_match(raw, extracao);
    END IF;
    IF partes IS NULL OR array_length(partes, 1) IS NULL THEN
        partes := ARRAY[btrim(split_part(raw, E'\n', 1))];
    END IF;
    -- From the last, so %1 never eats the start of a %10.
    FOR i IN REVERSE array_length(partes, 1)..1 LOOP
        mensagem := replace(mensagem, '%' || i, btrim(coalesce(partes[i], '')));
    END LOOP;
    RETURN mensagem;
END
$$;

-- The online accounting's inconsistencies: NORVA_FIS.PKG_CONTABILIZACAO
-- records and checks them, NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL hands them
-- to the review window and clears them.

CREATE OR REPLACE FUNCTION norva_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
LANGUAGE sql AS $$
    DELETE FROM norva_fis.inconsistencia_contabilizacao;
    INSERT INTO norva_fis.inconsistencia_contabilizacao
        (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM norva_fis.inconsistencia_pendente ORDER BY id_inconsistencia_pendente;
$$;

CREATE OR REPLACE FUNCTION norva_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
LANGUAGE sql AS $$
    DELETE FROM norva_fis.inconsistencia_pendente;
$$;

CREATE OR REPLACE FUNCTION norva_fis.pkg_contabilizacao__registra_inconsistencia(
    empresa numeric, data timestamp(0), chave text, especie text, documento text, descricao text) RETURNS void
LANGUAGE sql AS $$
    INSERT INTO norva_fis.inconsistencia_pendente
        (id_inconsistencia_pendente, codigo_empresa, data, chave, especie, documento, descricao_erro)
    VALUES (nextval('norva_fis.sq_inconsistencia_pendente'), empresa, data, chave, especie, documento, descricao);
$$;

-- A date given as text: "dd/mm/yyyy", with the time or not, or ISO.
CREATE OR REPLACE FUNCTION norva_fis.pkg_contabilizacao__registra_inconsistencia(
    empresa numeric, data text, chave text, especie text, documento text, descricao text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    partes text[];
    quando timestamp(0);
BEGIN
    -- Read by its parts, never through the session's zone: a midnight that
    -- the local clock skipped is still that midnight.
    partes := regexp_match(data, '^(\d{1,2})/(\d{1,2})/(\d{4})(?: (\d{2}):(\d{2}):(\d{2}))?$');
    IF partes IS NOT NULL THEN
        quando := make_timestamp(partes[3]::int, partes[2]::int, partes[1]::int,
                                 coalesce(partes[4], '0')::int, coalesce(partes[5], '0')::int,
                                 coalesce(partes[6], '0')::int);
    ELSIF data ~ '^\d{4}-\d{2}-\d{2}( \d{2}:\d{2}:\d{2})?$' THEN
        quando := data::timestamp(0);
    ELSE
        RAISE EXCEPTION 'ORA-20002: Data inválida: %', data;
    END IF;
    PERFORM norva_fis.pkg_contabilizacao__registra_inconsistencia(empresa, quando, chave, especie, documento,
                                                                   descricao);
EXCEPTION
    WHEN datetime_field_overflow OR invalid_datetime_format THEN
        RAISE EXCEPTION 'ORA-20002: Data inválida: %', data;
END
$$;

-- Fails the accounting with the marker the module's error handler looks for.
CREATE OR REPLACE FUNCTION norva_fis.pkg_contabilizacao__valida() RETURNS void
LANGUAGE plpgsql STABLE AS $$
DECLARE
    pendentes bigint;
BEGIN
    SELECT count(*) INTO pendentes FROM norva_fis.inconsistencia_pendente;
    IF pendentes > 0 THEN
        RAISE EXCEPTION 'ORA-20100: CTB_ONLINE - A contabilização on-line encontrou % inconsistência(s).', pendentes;
    END IF;
END
$$;
