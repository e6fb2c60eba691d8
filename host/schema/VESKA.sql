-- Schema VESKA: the ERP's session, configuration and shared work tables, and the tables
-- behind the stand-ins of its stored packages (PKG_VESKA).
--
-- How the host installs these files (veska init): each CREATE runs once per database, and the
-- host records what it created; the statements after a CREATE (its first rows) run only when
-- that CREATE ran. A table added to a file later is created by the next installation.

-- The ERP's own one-row table, selected "from veska.dual" by some lookups. Where the database
-- layer offers it already, this CREATE and its row are skipped.
CREATE TABLE VESKA.DUAL (
    DUMMY VARCHAR2(1)
);
INSERT INTO VESKA.DUAL (DUMMY) VALUES ('X');

-- Connection parameters that the host writes before handing its connection to a plug-in:
-- NAME "*BDE*" followed by the parameter's name, C_VALUE its value, N_VALUE the order.
CREATE TABLE VESKA.VESKA_SESSION (
    NAME    VARCHAR2(100) NOT NULL,
    C_VALUE VARCHAR2(2000),
    N_VALUE NUMBER
);

-- The one configuration row, one column per setting; each subsystem adds the columns it reads.
CREATE TABLE VESKA.CONFIG_VESKA (
    CODIGO_CONFIGURACAO NUMBER(1) DEFAULT 1 NOT NULL,
    VALIDAR_CNPJ_CPF    NUMBER(1)  -- 1: the remittances check the suppliers' CNPJ or CPF
);
INSERT INTO VESKA.CONFIG_VESKA (CODIGO_CONFIGURACAO) VALUES (1);

-- Key lists: the ids that reach a query's IN clause, one value per row in the column that
-- fits its type, grouped by CHAVE.
CREATE TABLE VESKA.CLAUSULA_IN (
    CHAVE    NUMBER(10) NOT NULL,
    NUMERO   NUMBER,
    DATA     DATE,
    CARACTER VARCHAR2(4000)
);

-- Prohibitions of a database user on the record screens, answered by PKG_VESKA.GET_NO_INSERT,
-- GET_NO_UPDATE and GET_NO_DELETE: 1 forbids. A user without a row may do everything.
CREATE TABLE VESKA.PERMISSAO_USUARIO (
    USUARIO   VARCHAR2(30) NOT NULL PRIMARY KEY,
    NO_INSERT NUMBER(1) DEFAULT 0 NOT NULL,
    NO_UPDATE NUMBER(1) DEFAULT 0 NOT NULL,
    NO_DELETE NUMBER(1) DEFAULT 0 NOT NULL
);
